// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#ifndef SETUPROWS_H
#define SETUPROWS_H

#include "inputs.h"

#include <QStringList>
#include <QtTest>

// The tables of teachers' links that the link's parser and the window are both tested on:
// the parser for what it reads, the window for what it then shows.

// Links, the inputs they leave, the result that follows and the problems told.
inline void addLinkRows()
{
    // Each element is one argument, so a row can hand over several links, read in order.
    QTest::addColumn<QStringList>("links");
    // All five inputs after the links are read. One that no link sets, or whose value is refused,
    // keeps its value from startInputs.
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("result");
    // One message for each refused value, in the order told. An empty list means nothing was
    // refused.
    QTest::addColumn<QStringList>("problems");

    const QString longNumber(5000, QLatin1Char('1'));
    const QString site = QStringLiteral("https://escola.example/espelho/");

    // The start inputs have f at 0, and the frequency is a factor of the result, so any row that
    // leaves f alone expects 0 cm.
    QTest::newRow("no link") << QStringList() << startInputs << "dS = 0 cm" << QStringList();
    QTest::newRow("the page's address alone")
        << QStringList {site} << startInputs << "dS = 0 cm" << QStringList();
    QTest::newRow("every parameter, in the page's address")
        << QStringList {site + QStringLiteral("?vluz=2.5&d=10&R=3&H=1&f=720")}
        << Inputs {2.5, 10, 3, 1, 720} << "dS = 0.289529 cm" << QStringList();
    // F and D set f and d, so names match in either case. With R + H still 5, the result is 8π ·
    // 720 · 10 · 5 · 100 / (3 · 10⁸) = 0.301593 cm.
    QTest::newRow("parameters alone, in any order and case")
        << QStringList {QStringLiteral("F=720&D=10")} << Inputs {3, 10, 4.8, 0.2, 720}
        << "dS = 0.301593 cm" << QStringList();
    QTest::newRow("a comma as the decimal sign")
        << QStringList {QStringLiteral("R=4,25&f=72")} << Inputs {3, 15, 4.25, 0.2, 72}
        << "dS = 0.0402627 cm" << QStringList();
    // Rounding comes before the result: d becomes 1.235 and H 0.2, and 0.0558701 cm follows from
    // those, not from the values as written.
    QTest::newRow("rounded to the box's three decimals")
        << QStringList {QStringLiteral("d=1.2346&H=0.2004&f=1080")}
        << Inputs {3, 1.235, 4.8, 0.2, 1080} << "dS = 0.0558701 cm" << QStringList();
    QTest::newRow("each range's ends")
        << QStringList {QStringLiteral("vluz=0.001&d=99&R=99&H=99&f=1080")}
        << Inputs {0.001, 99, 99, 99, 1080} << "dS = 532064 cm" << QStringList();
    QTest::newRow("zeros") << QStringList {QStringLiteral("d=0&R=0&H=0&f=0")}
                           << Inputs {3, 0, 0, 0, 0} << "dS = 0 cm" << QStringList();
    // 99.0004 rounds to 99.000 and is accepted, so the range is checked after rounding, not
    // before.
    QTest::newRow("rounded onto the range's end")
        << QStringList {QStringLiteral("d=99.0004&f=720")} << Inputs {3, 99, 4.8, 0.2, 720}
        << "dS = 2.98577 cm" << QStringList();
    QTest::newRow("a whole frequency written with decimals")
        << QStringList {QStringLiteral("f=720,0")} << Inputs {3, 15, 4.8, 0.2, 720}
        << "dS = 0.452389 cm" << QStringList();

    // 0.0004 rounds to 0.000, under the least speed of 0.001, so the speed stays at 3 while f is
    // still taken. The message quotes the value as it was written, with its point, though the
    // limits have a comma.
    QTest::newRow("below the range, once rounded")
        << QStringList {QStringLiteral("vluz=0.0004&f=720")} << Inputs {3, 15, 4.8, 0.2, 720}
        << "dS = 0.452389 cm"
        << QStringList {QStringLiteral("vluz deve estar entre 0,001 e 3 (em 10 elevado a 8 metros"
                                       " por segundo); recebido: 0.0004")};
    // The counterpart of 99.0004 above: 99.001 already has three decimals, so rounding cannot
    // bring it back to 99.
    QTest::newRow("above the range")
        << QStringList {QStringLiteral("d=99.001&f=720")} << Inputs {3, 15, 4.8, 0.2, 720}
        << "dS = 0.452389 cm"
        << QStringList {QStringLiteral("d deve estar entre 0 e 99 metros; recebido: 99.001")};
    QTest::newRow("negative, and a frequency past the dial")
        << QStringList {QStringLiteral("R=-1&f=1081")} << startInputs << "dS = 0 cm"
        << QStringList {QStringLiteral("R deve estar entre 0 e 99 metros; recebido: -1"),
                        QStringLiteral("f deve ser um número inteiro entre 0 e 1080 hertz;"
                                       " recebido: 1081")};
    // The link gives d, f, H, R, but the problems come in the form's order: d, R, H, f. Exponents
    // are refused, and so is a point used as a thousands separator beside a decimal comma.
    QTest::newRow("not a number, a fraction of a hertz")
        << QStringList {QStringLiteral("d=abc&f=12.5&H=1e2&R=1.000,5")} << startInputs
        << "dS = 0 cm"
        << QStringList {QStringLiteral("d deve estar entre 0 e 99 metros; recebido: abc"),
                        QStringLiteral("R deve estar entre 0 e 99 metros; recebido: 1.000,5"),
                        QStringLiteral("H deve estar entre 0 e 99 metros; recebido: 1e2"),
                        QStringLiteral("f deve ser um número inteiro entre 0 e 1080 hertz;"
                                       " recebido: 12.5")};
    // The bare plus before .25 stands for a space, as in the percent-encoded row below, and does
    // not spoil the number.
    QTest::newRow("a decimal sign first or last")
        << QStringList {QStringLiteral("d=,5&R=3.&H=+.25")} << Inputs {3, 0.5, 3, 0.25, 0}
        << "dS = 0 cm" << QStringList();
    QTest::newRow("a sign or a decimal sign alone, two decimal signs")
        << QStringList {QStringLiteral("vluz=-&R=1.2.3&H=.")} << startInputs << "dS = 0 cm"
        << QStringList {QStringLiteral("vluz deve estar entre 0,001 e 3 (em 10 elevado a 8 metros"
                                       " por segundo); recebido: -"),
                        QStringLiteral("R deve estar entre 0 e 99 metros; recebido: 1.2.3"),
                        QStringLiteral("H deve estar entre 0 e 99 metros; recebido: .")};
    // An empty value and a missing one are both refused, not read as zero, and are told with the
    // same "(vazio)".
    QTest::newRow("empty, and a name without a value")
        << QStringList {QStringLiteral("d=&f")} << startInputs << "dS = 0 cm"
        << QStringList {QStringLiteral("d deve estar entre 0 e 99 metros; recebido: (vazio)"),
                        QStringLiteral("f deve ser um número inteiro entre 0 e 1080 hertz;"
                                       " recebido: (vazio)")};
    // Only the last value of a name is judged. The early d=abc raises no problem because d=10
    // follows it, while R=100 is refused and R returns to 4.8, not to the valid 3 before it.
    QTest::newRow("repeated: the last value counts")
        << QStringList {QStringLiteral("d=abc&f=72&d=10&f=720&R=3&R=100")}
        << Inputs {3, 10, 4.8, 0.2, 720} << "dS = 0.301593 cm"
        << QStringList {QStringLiteral("R deve estar entre 0 e 99 metros; recebido: 100")};
    // The rule for repeated names holds across arguments too: d=abc in the first is replaced by
    // the second before it is judged, so no problem is told.
    QTest::newRow("later arguments replace earlier ones")
        << QStringList {site + QStringLiteral("?d=abc&f=72"), QStringLiteral("d=10"),
                        QStringLiteral("f=720")}
        << Inputs {3, 10, 4.8, 0.2, 720} << "dS = 0.301593 cm" << QStringList();
    // The query holds an empty item, an item with no name and the name dd, which must not pass for
    // d. None of them is reported.
    QTest::newRow("unknown parameters and empty items ignored")
        << QStringList {QStringLiteral("?lang=en&&=5&dd=1&utm_source=moodle&f=720")}
        << Inputs {3, 15, 4.8, 0.2, 720} << "dS = 0.452389 cm" << QStringList();
    // %64 is the letter d, %2C a comma and %37%32%30 the digits 720, with a space on each side
    // from the bare pluses. %2B is a real plus sign, accepted before 4.8.
    QTest::newRow("percent-encoded, and a form's plus as a space")
        << QStringList {QStringLiteral("%64=1%2C5&f=+%37%32%30+&R=%2B4.8")}
        << Inputs {3, 1.5, 4.8, 0.2, 720} << "dS = 0.0452389 cm" << QStringList();
    // Were the part after # read, d would be 10 and the result 0.301593 cm. With d still at 15 it
    // is 0.452389 cm.
    QTest::newRow("a fragment sets nothing")
        << QStringList {site + QStringLiteral("?f=720#d=10")} << Inputs {3, 15, 4.8, 0.2, 720}
        << "dS = 0.452389 cm" << QStringList();
    // The message keeps the first 40 characters of the 5000 and ends in an ellipsis.
    QTest::newRow("a very long value, shown cut short")
        << QStringList {QStringLiteral("d=") + longNumber} << startInputs << "dS = 0 cm"
        << QStringList {QStringLiteral("d deve estar entre 0 e 99 metros; recebido: ")
                        + longNumber.left(40) + QStringLiteral("…")};
    // The value has equals signs of its own, so an item is split at its first one only. The
    // decoded text must reach the message unchanged.
    QTest::newRow("markup, shown as the text it is")
        << QStringList {QStringLiteral("H=%3Cimg%20src=x%20onerror=alert(1)%3E")} << startInputs
        << "dS = 0 cm"
        << QStringList {QStringLiteral("H deve estar entre 0 e 99 metros; recebido: <img src=x"
                                       " onerror=alert(1)>")};
    // The last character should be R: 9NYXHC5FW4NR opens as a speed of 2.7. Refusing the code does
    // not stop the rest, so f is taken and the speed stays at 3.
    QTest::newRow("a challenge's code mistyped: nothing hidden, the rest taken")
        << QStringList {QStringLiteral("desafio=9NYXHC5FW4NS&f=720")}
        << Inputs {3, 15, 4.8, 0.2, 720} << "dS = 0.452389 cm"
        << QStringList {QStringLiteral("código de desafio inválido: 9NYXHC5FW4NS")};
    // The escape and bell characters each become U+FFFD. The printable [2J between them stays,
    // harmless without its escape.
    QTest::newRow("a terminal's control sequence, not printed")
        << QStringList {QStringLiteral("d=%1B%5B2J%07x")} << startInputs << "dS = 0 cm"
        << QStringList {
               QStringLiteral("d deve estar entre 0 e 99 metros; recebido: \uFFFD[2J\uFFFDx")};
}

// What is typed into the speed, d, R and H and the dial's frequency, and the parameters of
// the link to that set-up.
inline void addSetUpRows()
{
    // An empty list types nothing and leaves the boxes at their start values.
    QTest::addColumn<QStringList>("typed"); // into the speed, d, R and H
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("query");

    // The link names all five inputs, changed or not, in the form's order, with a decimal point
    // and no trailing zeros.
    QTest::newRow("at the start") << QStringList() << 0 << "vluz=3&d=15&R=4.8&H=0.2&f=0";
    QTest::newRow("every input changed") << QStringList {"2.998", "12.345", "0.5", "0.25"} << 360
                                         << "vluz=2.998&d=12.345&R=0.5&H=0.25&f=360";
    QTest::newRow("each range's ends")
        << QStringList {"0.001", "99", "0", "99"} << 1080 << "vluz=0.001&d=99&R=0&H=99&f=1080";
}

// A teacher's challenge made from the values to hide, then opened with a link's other
// values: the hidden show "?", take no change and leave the link; the result is theirs.
// Results are 8π f d (R + H) / c, worked out by hand.
inline void addChallengeRows()
{
    // The values to hide, written as a link's parameters, with either decimal sign.
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("link");
    // All five inputs as they are held, the hidden ones included, though the window shows "?" for
    // those.
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("result");
    // It starts with & because the code's own parameter comes before it, and it leaves out the
    // hidden inputs, whose values would otherwise be given away.
    QTest::addColumn<QString>("query"); // after the code

    // The link's vluz=1 must lose to the hidden 2.7: with a speed of 1 the result would be 1.35717
    // cm, not 0.502655 cm.
    QTest::newRow("the speed of light, over the link's own")
        << "vluz=2,7"
        << "f=720&vluz=1" << Inputs {2.7, 15, 4.8, 0.2, 720} << "dS = 0.502655 cm"
        << "&d=15&R=4.8&H=0.2&f=720";
    QTest::newRow("the speed of light and d")
        << "vluz=2.5&d=10"
        << "R=3&H=1&f=720" << Inputs {2.5, 10, 3, 1, 720} << "dS = 0.289529 cm"
        << "&R=3&H=1&f=720";
    QTest::newRow("the three distances at their range's ends")
        << "d=99&R=99&H=0"
        << "vluz=0.001&f=1080" << Inputs {0.001, 99, 99, 0, 1080} << "dS = 266032 cm"
        << "&vluz=0.001&f=1080";
    // In floating point, 1.001 divided into steps of 0.001 can land just under 1001. Cut instead
    // of rounded, it would hide 1.000, and the result would be 0.0452389 cm.
    QTest::newRow("d a step past 1, rounded to its step, not cut")
        << "d=1,001"
        << "f=1080" << Inputs {3, 1.001, 4.8, 0.2, 1080} << "dS = 0.0452842 cm"
        << "&vluz=3&R=4.8&H=0.2&f=1080";
    // One step above zero still shows in the result's six digits: H at 0 would give 0.651441 cm.
    QTest::newRow("H at its least step")
        << "H=0.001"
        << "f=1080" << Inputs {3, 15, 4.8, 0.001, 1080} << "dS = 0.651576 cm"
        << "&vluz=3&d=15&R=4.8&f=1080";
}

#endif // SETUPROWS_H
