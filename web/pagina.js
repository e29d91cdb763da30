// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// The student's page: espelho's window loaded with its progress, the link to the set-up
// shared or copied, and the lab notebook's buttons and shortcut, which the program's
// notebook answers.
"use strict";
(() => {
  const loading = document.getElementById("carregando");
  const progress = document.getElementById("progresso");
  const screen = document.getElementById("tela");
  const sharing = document.getElementById("compartilhar");

  function fail(message) {
    loading.hidden = true;
    screen.hidden = true;
    sharing.hidden = true;
    const error = document.getElementById("erro");
    error.textContent = message;
    error.hidden = false;
  }
  const cannotLoad = "Não foi possível carregar o espelho. Verifique a conexão com a " +
                     "internet e recarregue a página.";

  // A phone lays the page out 640 pixels wide and shows it scaled to its screen. Upright,
  // the notebook's text is set larger by as much as the page is scaled down, to read at 12
  // pixels or more; lying, the page is laid out wider, so that the whole window, 416
  // pixels and the browser's bar, fits the screen's height.
  const viewport = document.querySelector('meta[name="viewport"]');
  const device = window.screen;
  const lying = () => device.width > device.height && matchMedia("(pointer: coarse)").matches;
  function fitScreen() {
    document.documentElement.classList.toggle("deitado", lying());
    const page = lying() ? Math.max(640, Math.ceil(device.width * (416 + 80) / device.height)) : 640;
    viewport.content = "width=" + page;
    const scale = Math.min(1, device.width / page);
    document.documentElement.style.setProperty("--leitura", Math.max(16, Math.ceil(12 / scale)) + "px");
  }
  fitScreen();
  addEventListener("orientationchange", fitScreen);
  addEventListener("resize", fitScreen);

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("Este navegador não executa WebAssembly, de que o espelho precisa. Abra esta " +
         "página em um navegador atual, como Chrome, Edge, Firefox ou Safari.");
    return;
  }
  // In a frame of another page, a school platform's, the focus stays where the student has
  // it in that page until they click, tap or tab into the frame: the window would take it
  // as it shows, and each control as the window's focus moves.
  if (window.top !== window.self) {
    const focus = HTMLElement.prototype.focus;
    HTMLElement.prototype.focus = function (options) {
      if (document.hasFocus() || (navigator.userActivation && navigator.userActivation.hasBeenActive))
        focus.call(this, options);
    };
  }
  // The program's code, read with a count of the bytes so far for the progress bar.
  async function download() {
    const response = await fetch("espelho.wasm");
    if (!response.ok)
      throw new Error(response.status + " " + response.statusText);
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      parts.push(value);
      received += value.length;
      progress.value = received;
    }
    return new Blob(parts).arrayBuffer();
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src));
      document.head.appendChild(script);
    });
  }

  Promise.all([download(), loadScript("espelho.js")]).then(([wasm]) => {
    // Kept by the browser after the first visit: the page then opens without a network.
    // Only now, so that the service worker keeps the files this visit downloaded, rather
    // than downloading them a second time beside the page.
    if ("serviceWorker" in navigator)
      navigator.serviceWorker.register("sw.js").catch(() => {});
    screen.hidden = false;
    return createQtAppInstance({
      qtContainerElements: [screen],
      // A set-up in the address, "?d=10&f=720", is the program's argument.
      arguments: [location.href],
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((result) => done(result.instance, result.module),
                                                   () => fail(cannotLoad));
        return {};
      },
      onAbort() { fail("O espelho parou por um erro. Recarregue a página."); },
    });
  }).then((instance) => {
    eyepiece(instance);
    notebook(instance);
    // The loading message goes, and then keys go to the window at once, as on the desktop:
    // through the page control of the input that has the window's focus, the first one. A
    // screen reader whose reading point was in the message moves it back to the heading,
    // and then names the first input as the focus comes to it.
    loading.hidden = true;
    sharing.hidden = false;
    // Tab goes from input to input, as in the window: into the page, from the page around
    // it, too, to the first one, never to the canvas that takes no keys of its own.
    const canvas = screen.querySelector("canvas");
    if (canvas)
      canvas.tabIndex = -1;
    (document.querySelector("#controles input") || canvas).focus();
    if (lying())
      document.getElementById("janela").scrollIntoView();
  }).catch(() => fail(cannotLoad));

  // On a phone the system's share sheet, where the browser has one; elsewhere the clipboard.
  const link = document.getElementById("link");
  const button = document.getElementById("copiar");
  const said = document.getElementById("copiado");
  const share = typeof navigator.share === "function" && matchMedia("(pointer: coarse)").matches;
  if (share)
    button.textContent = "Compartilhar o link";

  // Without the clipboard's interface (a page not on https, a frame not allowed it), the
  // text is copied as selected text, and the focus goes back to the button that copied it.
  function copy(text, from) {
    return (navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject())
      .catch(() => {
        const field = document.createElement("textarea");
        field.value = text;
        field.className = "leitor";
        document.body.appendChild(field);
        field.select();
        const copied = document.execCommand("copy");
        field.remove();
        from.focus();
        if (!copied)
          throw new Error("copy");
      });
  }

  // A status is spoken as text comes into it, and Orca passes over the text that came last
  // when it comes again: emptied first, told once the browser has shown it empty, and every
  // other time after a zero-width space, which no voice reads there, each message is
  // announced.
  let told = 0;
  function tell(status, message) {
    status.textContent = "";
    setTimeout(() => { status.textContent = (told++ % 2 ? "\u200b" : "") + message; }, 250);
  }

  // The eyepiece's drum, moved by the slider's keys, Page Up and Page Down ten steps, the
  // wheel, and a drag across the field of the mouse or a finger; and the mirror's way.
  function eyepiece(instance) {
    const section = document.getElementById("ocular");
    const drum = document.getElementById("tambor");
    const field = document.getElementById("ocular-campo");
    const turn = (steps) => {
      drum.value = steps;
      instance.espelhoEyepiece("tambor", drum.valueAsNumber);
    };
    drum.addEventListener("input", () => instance.espelhoEyepiece("tambor", drum.valueAsNumber));
    drum.addEventListener("keydown", (event) => {
      const by = { PageUp: 10, PageDown: -10 }[event.key];
      if (by) {
        event.preventDefault();
        turn(drum.valueAsNumber + by);
      }
    });
    field.addEventListener("wheel", (event) => {
      event.preventDefault();
      turn(drum.valueAsNumber + (event.deltaY < 0 ? 1 : -1));
    }, { passive: false });
    // The field is 620 units wide, the drum's 2,5 cm across it between margins of 18.
    const drag = (event) => {
      if (!event.buttons)
        return;
      const box = field.getBoundingClientRect();
      const x = (event.clientX - box.left) / box.width * 620;
      turn(Math.round((x - 18) / 584 * 2500));
    };
    field.addEventListener("pointerdown", (event) => {
      field.setPointerCapture(event.pointerId);
      drag(event);
    });
    field.addEventListener("pointermove", drag);
    section.addEventListener("change", (event) => {
      if (event.target.name === "sentido")
        instance.espelhoEyepiece("sentido", Number(event.target.value));
    });
  }

  // The notebook's buttons and shortcut: the program records, removes and draws, and gives
  // the table for the clipboard and the CSV file.
  function notebook(instance) {
    const section = document.getElementById("caderno");
    if (section.hidden)
      return;
    const status = document.getElementById("caderno-estado");
    const act = (action, argument = 0) => instance.espelhoNotebook(action, argument);
    // Ctrl+Enter, which no browser and no screen reader takes, from anywhere in the page:
    // caught before the window's page controls see it.
    document.addEventListener("keydown", (event) => {
      if (event.key === "Enter" && (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey) {
        event.preventDefault();
        event.stopPropagation();
        tell(status, act("registrar"));
      }
    }, true);
    section.addEventListener("click", (event) => {
      const pressed = event.target.closest("button");
      if (!pressed)
        return;
      if (pressed.dataset.remover) {
        // The focus goes to the next row's button, or the last one's, as the row goes.
        const buttons = [...section.querySelectorAll("[data-remover]")];
        const index = buttons.indexOf(pressed);
        tell(status, act("remover", Number(pressed.dataset.remover)));
        const left = section.querySelectorAll("[data-remover]");
        (left[Math.min(index, left.length - 1)] || document.getElementById("registrar")).focus();
      } else if (pressed.id === "copiar-tabela") {
        copy(act("tsv"), pressed).then(() => tell(status, act("copiada", 1)),
                                       () => tell(status, act("copiada", 0)));
      } else if (pressed.id === "salvar-csv") {
        const file = document.createElement("a");
        // With its byte-order mark, which the program's text loses as it comes to the page.
        const csv = act("csv").replace(/^\ufeff?/, "\ufeff");
        file.href = URL.createObjectURL(new Blob([csv], { type: "text/csv;charset=utf-8" }));
        file.download = "medidas.csv";
        document.body.appendChild(file);
        file.click();
        file.remove();
        setTimeout(() => URL.revokeObjectURL(file.href), 60000);
        tell(status, act("salva"));
      } else if (["registrar", "limpar", "desfazer"].includes(pressed.id)) {
        tell(status, act(pressed.id));
        if (pressed.id !== "registrar")
          document.getElementById("registrar").focus();
      }
    });
    document.getElementById("eixo").addEventListener("change", (event) => act("eixo", event.target.selectedIndex));
    document.getElementById("ajuste-ocular").addEventListener("change", (event) =>
        act("ajuste-ocular", event.target.selectedIndex));
    document.getElementById("ocular-ligada").addEventListener("change", (event) =>
        act("ocular", event.target.checked ? 1 : 0));
    // The group's answer to its challenge: how it stands, and the receipt for the teacher,
    // also as a link that opens the teacher's page with it.
    const answer = () => {
      const told = instance.espelhoAnswer(document.getElementById("resposta").value);
      tell(status, told);
      const receipt = /Comprovante: ([0-9A-Z ]+)\.$/.exec(told);
      if (receipt)
        document.getElementById("comprovante-link").href = new URL(
            `professor.html#comprovante=${receipt[1].replaceAll(" ", "")}`, location.href).href;
      document.getElementById("comprovante-linha").hidden = !receipt;
    };
    document.getElementById("conferir").addEventListener("click", answer);
    document.getElementById("resposta").addEventListener("keydown", (event) => {
      if (event.key === "Enter" && !event.ctrlKey && !event.metaKey)
        answer();
    });
    // A reading taken by hand, "1,523", in the drum's steps.
    document.getElementById("registrar-mao").addEventListener("click", () => {
      const typed = Number(document.getElementById("leitura-mao").value.trim().replace(",", "."));
      tell(status, Number.isFinite(typed) && typed >= 0 && typed <= 2.5
                   ? act("registrar-mao", Math.round(typed * 1000))
                   : "A leitura deve estar entre 0 e 2,5 centímetros.");
    });
    // Another tab of the site recorded or removed a reading.
    window.addEventListener("storage", (event) => {
      if (event.key === null || event.key === "espelho.caderno")
        act("recarregar");
    });
  }

  button.addEventListener("click", () => {
    if (share) {
      said.textContent = "";
      navigator.share({ title: document.title, url: link.href }).catch(() => {});
      return;
    }
    copy(link.href, button).then(() => tell(said, "Link copiado."),
                                 () => tell(said, "Não foi possível copiar: abra o link e copie o endereço."));
  });
})();
