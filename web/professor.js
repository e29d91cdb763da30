// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

// The teacher's page: a challenge for each group, its link and QR code, and the answer key.
// The codes, the inputs' ranges and the displacement come from the program's own code
// (desafio.js); the QR codes from qrcode.js. Nothing leaves the browser.
"use strict";

// The inputs a challenge can hide, by the window's labels, with the form's first values:
// the window's own, and a range for the speed of light.
const inputs = [
  { label: "vluz (10⁸ m/s)", unit: "× 10⁸ m/s", value: "2,000", to: "3,000", hidden: true },
  { label: "d (m)", unit: "m", value: "15,000" },
  { label: "R (m)", unit: "m", value: "4,800" },
  { label: "H (m)", unit: "m", value: "0,200" },
];

const element = (id) => document.getElementById(id);
// The class prepared or opened last, which "Salvar a turma" saves.
let shownClass = null;
// Where this browser keeps the classes it prepared and opened, and what a class file says
// of itself.
const storeKey = "espelho.turmas";
const classKind = { programa: "espelho", tipo: "turma", versao: 1 };

// A number as the window writes it in Portuguese: "2,700".
function written(value, decimals) {
  return value.toFixed(decimals).replace(".", ",");
}

// A number typed with a comma or a point; NaN for anything else.
function typed(text) {
  text = text.trim();
  return /^(\d+([.,]\d*)?|[.,]\d+)$/.test(text) ? Number(text.replace(",", ".")) : NaN;
}

// A random whole number from 0 to count - 1, from the browser's cryptographic source.
function randomBelow(count) {
  const limit = Math.floor(0x100000000 / count) * count;
  const word = new Uint32Array(1);
  do
    crypto.getRandomValues(word);
  while (word[0] >= limit);
  return word[0] % count;
}

// A random 32-bit word, for a code's salt.
function randomWord() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

function buildForm(desafio) {
  const body = element("entradas").tBodies[0];
  inputs.forEach((input, i) => {
    input.parameter = desafio.parameter(i);
    const row = body.insertRow();
    const name = document.createElement("th");
    name.scope = "row";
    name.id = `entrada-${i}`;
    name.textContent = input.label;
    row.append(name);
    const field = (kind, text) => {
      const box = document.createElement("input");
      box.id = `${kind}-${input.parameter.name}`;
      box.setAttribute("aria-labelledby", `${name.id} ${box.id}-nome`);
      box.type = kind === "esconder" ? "checkbox" : "text";
      if (kind === "esconder") {
        box.checked = Boolean(input.hidden);
      } else {
        box.inputMode = "decimal";
        box.value = text;
      }
      const label = document.createElement("span");
      label.id = `${box.id}-nome`;
      label.hidden = true;
      label.textContent = { esconder: "esconder", valor: "valor", ate: "até" }[kind];
      row.insertCell().append(box, label);
      return box;
    };
    input.hideBox = field("esconder");
    input.fromBox = field("valor", input.value);
    input.toBox = field("ate", input.to || "");
    const follow = () => { input.toBox.disabled = !input.hideBox.checked; };
    input.hideBox.addEventListener("change", follow);
    follow();
  });
}

// The form's values, or the first problem with them.
function readForm() {
  const problems = [];
  const range = (parameter, text, what) => {
    const value = typed(text);
    const { minimum, maximum } = parameter;
    if (!(value >= minimum && value <= maximum))
      problems.push(`${what} deve estar entre ${String(minimum).replace(".", ",")} e`
                    + ` ${String(maximum).replace(".", ",")}; recebido: ${text || "(vazio)"}`);
    return value;
  };
  const whole = (box, minimum, maximum, what) => {
    const value = Number(box.value);
    if (!(Number.isInteger(value) && value >= minimum && value <= maximum && box.value.trim()))
      problems.push(`${what} deve ser um número inteiro de ${minimum} a ${maximum};`
                    + ` recebido: ${box.value || "(vazio)"}`);
    return value;
  };
  const set = inputs.map((input) => {
    const { name } = input.parameter;
    const hidden = input.hideBox.checked;
    const from = range(input.parameter, input.fromBox.value, name);
    let to = from;
    if (hidden && input.toBox.value.trim()) {
      to = range(input.parameter, input.toBox.value, `${name} (até)`);
      if (to < from)
        problems.push(`${name}: o valor "até" deve ser maior que o primeiro`);
    }
    return { name, hidden, from, to, parameter: input.parameter };
  });
  const hiddenCount = set.filter((input) => input.hidden).length;
  if (hiddenCount === 0 || hiddenCount === inputs.length)
    problems.push("um desafio esconde vluz, d, R ou H, até três deles");
  const f = whole(element("frequencia"), 0, 1080, "f");
  const count = whole(element("grupos"), 1, 40, "o número de grupos");
  const keyFrequencies = [whole(element("f1"), 0, 1080, "a primeira frequência do gabarito"),
                          whole(element("f2"), 0, 1080, "a segunda frequência do gabarito")];
  const names = element("nomes").value.split("\n").map((line) => line.trim());
  // Only a web address: what the sheets link to must open the page.
  const address = element("endereco").value.trim();
  let site = null;
  try {
    site = new URL(address);
  } catch {
  }
  if (!site || !["http:", "https:"].includes(site.protocol))
    problems.push("o endereço deve começar com http:// ou https://;"
                  + ` recebido: ${address || "(vazio)"}`);
  else
    site.search = site.hash = "";
  const eyepiece = element("ocular").checked;
  const noise = Number(element("ruido").value);
  const worked = Number(element("mostra").value);
  const name = element("turma").value.trim() || "Turma";
  return { problems, set, f, count, keyFrequencies, names, site, eyepiece, noise, worked, name };
}

// What a student's phone or computer cannot open: this device's own addresses, which on
// every other device are that device, and a page from a file, which no one else has.
function unreachableFor(address) {
  let site;
  try {
    site = new URL(address);
  } catch {
    return "";
  }
  const instead = "Escreva o endereço deste computador na rede da escola, como"
      + " http://192.168.0.10:8000/, ou o do site da escola.";
  if (site.protocol === "file:")
    return "Esta página foi aberta de um arquivo, que os aparelhos dos alunos não têm: sirva"
        + ` o site pela rede da escola. ${instead}`;
  const host = site.hostname.replace(/^\[|\]$/g, "");
  if (host === "localhost" || host.endsWith(".localhost") || /^127\./.test(host)
      || host === "::1" || host === "0.0.0.0")
    return `Os aparelhos dos alunos não abrem ${site.host}: nesse endereço, cada aparelho`
        + ` encontra a si mesmo, e não este computador. ${instead}`;
  return "";
}

// Each group's hidden steps: drawn in each range, and as different from the other groups'
// as the ranges allow, so that no two groups can share their answers.
function drawGroups(desafio, form) {
  const ranges = form.set.map((input, i) => {
    if (!input.hidden)
      return null;
    const first = desafio.stepOf(i, input.from);
    return { first, count: desafio.stepOf(i, input.to) - first + 1 };
  });
  const combinations = ranges.reduce((product, range) => product * (range ? range.count : 1), 1);
  const taken = new Set();
  const groups = [];
  for (let g = 0; g < form.count; ++g) {
    let steps;
    do
      steps = ranges.map((range) => range ? range.first + randomBelow(range.count) : null);
    while (taken.has(steps.join()) && taken.size < combinations);
    taken.add(steps.join());
    const values = form.set.map((input, i) =>
        desafio.valueAt(i, steps[i] ?? desafio.stepOf(i, input.from)));
    // A salt of the code's own: no one makes this code again by preparing codes of values
    // of their own.
    const mode = desafio.mode(form.eyepiece, form.noise, form.worked);
    groups.push({ name: form.names[g] || `Grupo ${g + 1}`, values,
                  code: desafio.code(steps, mode, randomWord(), randomWord()) });
  }
  return groups;
}

// The link that opens a group's challenge: its code, the inputs shown and the dial.
function linkOf(group, form) {
  const query = [`desafio=${group.code}`];
  form.set.forEach((input, i) => {
    if (!input.hidden)
      query.push(`${input.name}=${group.values[i]}`);
  });
  query.push(`f=${form.f}`);
  const link = new URL(form.site);
  link.search = query.join("&");
  return link.href;
}

// The QR code of text as an SVG drawing: a dark square a module, with a margin of four.
function qrDrawing(text, label) {
  const qr = qrcode(0, "M");
  qr.addData(text);
  qr.make();
  const count = qr.getModuleCount();
  const margin = 4;
  const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
  svg.setAttribute("viewBox", `0 0 ${count + 2 * margin} ${count + 2 * margin}`);
  svg.setAttribute("role", "img");
  svg.setAttribute("aria-label", label);
  svg.setAttribute("shape-rendering", "crispEdges");
  const background = document.createElementNS(svg.namespaceURI, "rect");
  background.setAttribute("width", "100%");
  background.setAttribute("height", "100%");
  background.setAttribute("fill", "white");
  let path = "";
  for (let row = 0; row < count; ++row)
    for (let column = 0; column < count; ++column)
      if (qr.isDark(row, column))
        path += `M${column + margin},${row + margin}h1v1h-1z`;
  const modules = document.createElementNS(svg.namespaceURI, "path");
  modules.setAttribute("d", path);
  svg.append(background, modules);
  return svg;
}

// The code in threes of four, as it is read aloud: "9NYX HC5F W4NR".
function spaced(code) {
  return code.match(/.{4}/g).join(" ");
}

function show(desafio, form, groups) {
  const cards = element("codigos").querySelector(".grupos");
  cards.replaceChildren();
  for (const group of groups) {
    const card = document.createElement("article");
    card.className = "grupo";
    const title = document.createElement("h3");
    title.textContent = group.name;
    const link = linkOf(group, form);
    const code = document.createElement("p");
    code.className = "codigo";
    code.textContent = spaced(group.code);
    const address = document.createElement("p");
    address.className = "link";
    const anchor = document.createElement("a");
    anchor.href = link;
    anchor.textContent = link;
    address.append(anchor);
    card.append(title, qrDrawing(link, `Código QR do link: ${group.name}`), code, address);
    cards.append(card);
  }

  const table = element("gabarito").querySelector("table");
  const indexed = form.set.map((input, i) => ({ ...input, index: i }));
  const hidden = indexed.filter((input) => input.hidden);
  const header = table.tHead;
  header.replaceChildren();
  const heading = header.insertRow();
  const headers = ["Grupo", "Código", ...hidden.map((input) => inputs[input.index].label),
                   ...form.keyFrequencies.map((f) => `dS a ${f} Hz (cm)`),
                   "Uma turma cuidadosa acha"];
  // How far a careful class's answer may lie from the hidden value: the last figure of the
  // window's dS without the eyepiece; with it, its drum's step, or the spot's scatter over a
  // handful of readings each way.
  const spread = form.eyepiece ? [0.005, 0.02, 0.05][form.noise] : 0.001;
  for (const text of headers) {
    const cell = document.createElement("th");
    cell.scope = "col";
    cell.textContent = text;
    heading.append(cell);
  }
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const group of groups) {
    const row = body.insertRow();
    const [vluz, d, R, H] = group.values;
    const cells = [group.name, spaced(group.code),
                   ...hidden.map((input) => written(group.values[input.index],
                                                    input.parameter.decimals)),
                   ...form.keyFrequencies.map((f) =>
                       desafio.figures(vluz, d, R, H, f).replace(".", ",")),
                   expected(group.values[hidden[0].index], hidden[0].parameter.decimals, spread)];
    for (const text of cells)
      row.insertCell().textContent = text;
  }
  const shown = indexed.filter((input) => !input.hidden)
                       .map((input) => `${inputs[input.index].label} = `
                            + written(groups[0].values[input.index], input.parameter.decimals));
  element("gabarito-montagem").textContent
      = `Montagem: ${[...shown, `f ao abrir = ${form.f} Hz`,
                       ...(form.eyepiece ? [`medida com a ocular, dispersão: ${
                           element("ruido").options[form.noise].textContent}`] : [])]
                       .join("; ")}.`;
  element("gabarito-turma").textContent = `Turma: ${form.name}.`;
  element("codigos").hidden = false;
  element("gabarito").hidden = false;
  element("imprimir").hidden = false;
  element("salvar-turma").hidden = false;
}

// A class as this browser keeps it and as its file holds it: its name, the form it was
// prepared with, and each group's name, code and values, hidden ones too.
function classOf(form, groups) {
  const id = Array.from(crypto.getRandomValues(new Uint32Array(2)), (word) =>
      word.toString(16).padStart(8, "0")).join("");
  return {
    ...classKind, id, nome: form.name, criada: new Date().toISOString(),
    montagem: {
      entradas: form.set.map((input) => ({ nome: input.name, escondida: input.hidden,
                                            de: input.from, ate: input.to })),
      f: form.f, gabarito: form.keyFrequencies, endereco: form.site.href,
      ocular: form.eyepiece, ruido: form.noise, mostra: form.worked,
    },
    grupos: groups.map((group) => ({ nome: group.name, codigo: group.code,
                                     valores: group.values })),
  };
}

// And back: the form and the groups that show() takes.
function formOf(turma) {
  const setup = turma.montagem;
  return {
    set: setup.entradas.map((input, i) => ({ name: input.nome, hidden: input.escondida,
                                             from: input.de, to: input.ate,
                                             parameter: inputs[i].parameter })),
    f: setup.f, keyFrequencies: setup.gabarito, site: new URL(setup.endereco),
    eyepiece: setup.ocular, noise: setup.ruido, worked: setup.mostra, name: turma.nome,
  };
}

function groupsOf(turma) {
  return turma.grupos.map((group) => ({ name: group.nome, code: group.codigo,
                                        values: group.valores }));
}

// The class a file holds, or why it holds none: a file of another program, of a later
// version, or damaged, as a class whose values are not what its codes hide is. Nothing of
// such a file is taken.
function classFrom(desafio, text) {
  let turma;
  try {
    turma = JSON.parse(text);
  } catch {
    return { problem: "o arquivo não é um arquivo de turma do espelho" };
  }
  if (!turma || turma.programa !== classKind.programa || turma.tipo !== classKind.tipo)
    return { problem: "o arquivo não é um arquivo de turma do espelho" };
  if (turma.versao !== classKind.versao)
    return { problem: "o arquivo é de uma versão do espelho que esta página não conhece" };
  const damaged = { problem: "o arquivo da turma está danificado" };
  const setup = turma.montagem;
  const number = (value) => typeof value === "number" && Number.isFinite(value);
  if (typeof turma.id !== "string" || typeof turma.nome !== "string" || !setup
      || !Array.isArray(setup.entradas) || setup.entradas.length !== inputs.length
      || !Array.isArray(turma.grupos) || turma.grupos.length < 1 || turma.grupos.length > 40
      || ![setup.f, ...(setup.gabarito || [])].every(number) || setup.gabarito.length !== 2
      || ![0, 1, 2].includes(setup.ruido) || ![0, 1, 2].includes(setup.mostra)) {
    return damaged;
  }
  try {
    new URL(setup.endereco);
  } catch {
    return damaged;
  }
  const mode = desafio.mode(Boolean(setup.ocular), setup.ruido, setup.mostra);
  const hides = setup.entradas.map((input) => Boolean(input.escondida));
  for (const group of turma.grupos) {
    const read = typeof group.codigo === "string" && desafio.challenge(group.codigo);
    if (!read || read.mode !== mode || typeof group.nome !== "string"
        || !Array.isArray(group.valores) || group.valores.length !== inputs.length)
      return damaged;
    for (let i = 0; i < inputs.length; ++i) {
      const value = group.valores[i];
      const { minimum, maximum } = inputs[i].parameter;
      if (!number(value) || value < minimum || value > maximum
          || (read.steps[i] !== null) !== hides[i]
          || (hides[i] && desafio.stepOf(i, value) !== read.steps[i]))
        return damaged;
    }
  }
  return { turma };
}

// The classes this browser keeps; none where it keeps nothing.
function heldClasses() {
  try {
    const held = JSON.parse(localStorage.getItem(storeKey));
    return Array.isArray(held) ? held : [];
  } catch {
    return [];
  }
}

// Kept beside the others, in place of an earlier copy of itself; false where the browser
// keeps nothing.
function keep(turma) {
  const held = heldClasses().filter((other) => other.id !== turma.id);
  held.push(turma);
  try {
    localStorage.setItem(storeKey, JSON.stringify(held));
    return true;
  } catch {
    return false;
  }
}

function tellHeld(also = "") {
  const held = heldClasses();
  const named = held.map((turma) => `${turma.nome} (${turma.grupos.length} ${
      turma.grupos.length === 1 ? "grupo" : "grupos"})`);
  element("turmas").textContent = [also, held.length
      ? `Turmas guardadas neste navegador: ${named.join(", ")}.`
      : "Nenhuma turma guardada neste navegador."].filter(Boolean).join(" ");
}

// The class's file, as the teacher keeps it: "turma-Turma A.json".
function saveClass(turma) {
  const file = document.createElement("a");
  file.href = URL.createObjectURL(new Blob([JSON.stringify(turma, null, 1)],
                                           { type: "application/json" }));
  file.download = `turma-${turma.nome.replace(/[\\/:*?"<>|]+/g, "-")}.json`;
  file.click();
  setTimeout(() => URL.revokeObjectURL(file.href), 0);
}

// The range a careful class finds a hidden value in: "2,646 a 2,754".
function expected(value, decimals, spread) {
  return `${written(value * (1 - spread), decimals)} a ${written(value * (1 + spread), decimals)}`;
}

// The receipts of a line: the line itself, or those of a receipt's link to this page.
function receiptsIn(line) {
  const at = line.indexOf("#");
  if (!/^https?:/i.test(line) || at < 0)
    return [line];
  return new URLSearchParams(line.slice(at + 1)).getAll("comprovante");
}

// Each receipt pasted, one a line, judged against the hidden value that this browser keeps
// for its group, by the notebook's own rules; a receipt of a challenge of no class kept here
// shows nothing of its value, and one that no answer gives is told and taken as nothing.
function checkReceipts(desafio) {
  const lines = element("comprovantes").value.split("\n").map((line) => line.trim())
                                         .filter((line) => line).flatMap(receiptsIn);
  const body = element("respostas").tBodies[0];
  body.replaceChildren();
  const unreadable = [];
  const told = [];
  const verdicts = ["dentro da incerteza", "dentro de duas incertezas", "fora"];
  // And the class shown, where the browser keeps nothing.
  const held = heldClasses();
  if (shownClass && !held.some((kept) => kept.id === shownClass.id))
    held.push(shownClass);
  for (const line of lines) {
    const read = desafio.receipt(line);
    if (!read) {
      unreadable.push(line);
      continue;
    }
    if (read.older) {
      told.push(`${spaced(read.code)}…: este comprovante é de uma versão anterior do espelho,`
                + " que esta página não confere.");
      continue;
    }
    const turma = held.find((kept) => kept.grupos.some((group) => group.codigo === read.code));
    if (!turma) {
      told.push(`${spaced(read.code)}…: este comprovante é de um desafio que esta página não`
                + " preparou: abra o arquivo da turma.");
      continue;
    }
    const group = turma.grupos.find((kept) => kept.codigo === read.code);
    const input = turma.montagem.entradas.findIndex((kept) => kept.escondida);
    const { decimals } = inputs[input].parameter;
    const unit = inputs[input].unit;
    const judged = desafio.judge(input, group.valores[input], read.value, read.uncertainty);
    const row = body.insertRow();
    for (const text of [turma.nome, group.nome, spaced(read.code), `${read.attempt}ª`,
                        `${written(judged.value, decimals)} ± ${written(judged.uncertainty, decimals)} ${unit}`,
                        `${written(group.valores[input], decimals)} ${unit}`,
                        judged.checkable ? judged.off.toFixed(1).replace(".", ",") : "—",
                        judged.checkable ? verdicts[judged.verdict]
                            : "recusada: a incerteza é zero ou passa de um décimo da resposta"])
      row.insertCell().textContent = text;
  }
  element("respostas").hidden = body.rows.length === 0;
  element("conferencia-aviso").textContent = [
    ...(unreadable.length ? [`Comprovante ilegível, confira a digitação: ${unreadable.join("; ")}`]
                          : []),
    ...told].join("\n");
}

// Kept by the site's service worker for use without a network, as the site is.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(() => {});
  navigator.serviceWorker.ready.then((registration) =>
      registration.active.postMessage("professor"));
}

// A site copied without desafio.js has no Desafio.
const loaded = typeof Desafio === "function";
(loaded ? Desafio() : Promise.reject()).then((desafio) => {
  buildForm(desafio);
  // This site's page, unless the class opens it elsewhere.
  element("endereco").value = new URL("./", location.href).href;
  // Told as soon as the page opens, before any code is made from it.
  const warn = () => {
    element("endereco-aviso").textContent = unreachableFor(element("endereco").value.trim());
  };
  element("endereco").addEventListener("input", warn);
  warn();
  element("montagem").addEventListener("submit", (event) => {
    event.preventDefault();
    const form = readForm();
    element("problema").textContent = form.problems[0] || "";
    if (form.problems.length)
      return;
    const groups = drawGroups(desafio, form);
    // What the code has no room for beside the hidden values.
    if (groups.some((group) => !group.code)) {
      element("problema").textContent = "com a ocular, um desafio esconde até dois de d, R e H";
      return;
    }
    shownClass = classOf(form, groups);
    tellHeld(keep(shownClass) ? "" : "Este navegador não guarda a turma: salve o arquivo dela.");
    show(desafio, form, groups);
    element("codigos-titulo").focus();
  });
  element("imprimir").addEventListener("click", () => window.print());
  element("salvar-turma").addEventListener("click", () => saveClass(shownClass));
  element("abrir-turma").addEventListener("change", async () => {
    const [file] = element("abrir-turma").files;
    if (!file)
      return;
    const opened = classFrom(desafio, await file.text());
    element("abrir-turma").value = "";
    if (!opened.turma) {
      tellHeld(`${file.name}: ${opened.problem}; nada dele foi aberto.`);
      return;
    }
    shownClass = opened.turma;
    tellHeld(keep(shownClass) ? `Turma aberta: ${shownClass.nome}.`
                              : "Este navegador não guarda a turma: ela vale até fechar a página.");
    show(desafio, formOf(shownClass), groupsOf(shownClass));
  });
  element("conferir-respostas").addEventListener("click", () => checkReceipts(desafio));
  tellHeld();
  // A receipt's link, as a group hands it in: professor.html#comprovante=…, opened as the
  // page opens or in it.
  const openLinked = () => {
    const linked = new URLSearchParams(location.hash.slice(1)).getAll("comprovante");
    if (linked.length) {
      element("comprovantes").value = linked.join("\n");
      checkReceipts(desafio);
    }
  };
  window.addEventListener("hashchange", openLinked);
  openLinked();
}, () => {
  element("problema").textContent = loaded
      ? "Este navegador não abriu o programa desta página (WebAssembly): abra-a num navegador"
        + " atual."
      : "O programa desta página, desafio.js, não está no site: copie para o servidor todos os"
        + " arquivos do site.";
});
