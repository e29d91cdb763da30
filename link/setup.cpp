// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "setup.h"

#include "challenge.h"
#include "spoken.h"

#include <QUrl>

#include <cmath>
#include <optional>

namespace {

using Parameter = Setup::Parameter;

// The link's name for a challenge's code.
constexpr char challengeName[] = "desafio";
// And for the lab mode's switch and its scatter, with the values each takes.
constexpr char eyepieceName[] = "ocular";
constexpr char noiseName[] = "ruido";
// What a challenge's notebook works out, when a teacher makes one without the page, in the
// order of Worked.
constexpr char workedName[] = "mostra";
constexpr const char *workedChoices[] = {"c", "inclinacao", "tabela"};

// A received value is shown at most this long: enough for any number a box takes.
constexpr qsizetype shownLength = 40;

// The query of a link: what follows "?", or the whole text when it is parameters alone.
QString queryOf(QString link)
{
    if (const qsizetype hash = link.indexOf(QLatin1Char('#')); hash >= 0)
        link.truncate(hash);
    const qsizetype mark = link.indexOf(QLatin1Char('?'));
    if (mark >= 0)
        return link.mid(mark + 1);
    return link.contains(QLatin1String("://")) ? QString() : link;
}

// As browsers decode a form's query: "+" is a space, "%xx" a UTF-8 byte.
QString decoded(QString text)
{
    return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
}

// A received value as the notice shows it: cut short, and with what cannot be printed
// (a terminal's control sequences among it) replaced.
QString shown(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("(vazio)");
    QString text;
    qsizetype length = 0;
    for (const char32_t c : value.toUcs4()) {
        if (length++ == shownLength)
            return text + QStringLiteral("…");
        text += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QString(QChar::ReplacementCharacter);
    }
    return text;
}

// Digits as a keyboard types them, with an optional sign and one decimal point: "12",
// "-0.5", "3.", ".5". Not exponents or thousands' separators, which an input refuses too.
// Read by hand: the web build's Qt leaves regular expressions out for its size.
bool isWrittenNumber(QStringView text)
{
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        text = text.mid(1);
    bool digits = false;
    bool decimalSign = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !decimalSign)
            decimalSign = true;
        else
            return false;
    }
    return digits;
}

// The value as typed into the parameter's input, or nothing when the input cannot take it.
std::optional<double> valueOf(const Parameter &parameter, const QString &text)
{
    const QString written = Spoken::withDecimalSign(text, QLatin1Char('.'));
    if (!isWrittenNumber(written))
        return std::nullopt;
    double value = written.toDouble();
    if (parameter.decimals == 0 && value != std::floor(value))
        return std::nullopt;
    // As a box rounds what it is given.
    value = QString::number(value, 'f', parameter.decimals).toDouble();
    if (!(value >= parameter.minimum && value <= parameter.maximum))
        return std::nullopt;
    return value;
}

// What a challenge can hide: the inputs before the dial.
constexpr std::size_t hideable = Challenge::inputs;

QString problem(const Parameter &parameter, const QString &text)
{
    const QString rule = parameter.decimals == 0
        ? QStringLiteral("%1 deve ser um número inteiro entre %2 e %3 %4; recebido: %5")
        : QStringLiteral("%1 deve estar entre %2 e %3 %4; recebido: %5");
    return rule.arg(QLatin1String(parameter.name), Spoken::number(parameter.minimum),
                    Spoken::number(parameter.maximum), Spoken::unit(parameter.unit), shown(text));
}

} // namespace

Setup::Setup(const QStringList &links)
{
    std::array<std::optional<QString>, parameters.size()> texts;
    std::optional<QString> code;
    std::optional<QString> eyepiece;
    std::optional<QString> noise;
    std::optional<QString> worked;
    for (const QString &link : links) {
        for (const QString &item : queryOf(link).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const qsizetype equals = item.indexOf(QLatin1Char('='));
            const QString name = decoded(item.left(equals));
            const QString value = equals < 0 ? QString() : decoded(item.mid(equals + 1)).trimmed();
            for (size_t i = 0; i < parameters.size(); ++i) {
                if (name.compare(QLatin1String(parameters[i].name), Qt::CaseInsensitive) == 0)
                    texts[i] = value;
            }
            if (name.compare(QLatin1String(challengeName), Qt::CaseInsensitive) == 0)
                code = value;
            if (name.compare(QLatin1String(eyepieceName), Qt::CaseInsensitive) == 0)
                eyepiece = value;
            if (name.compare(QLatin1String(noiseName), Qt::CaseInsensitive) == 0)
                noise = value;
            if (name.compare(QLatin1String(workedName), Qt::CaseInsensitive) == 0)
                worked = value;
        }
    }
    readLabMode(eyepiece, noise);
    if (worked)
        readWorked(*worked);
    Challenge::Steps hidden;
    if (code) {
        std::uint32_t mode = 0;
        if (const auto steps
            = Challenge::read(code->toStdString(), challengeStepCounts(), &mode, &codeSalt)) {
            hidden = *steps;
            // Lab mode, fixed, and what the notebook works out.
            const ChallengeModeParts parts = challengeModeParts(mode);
            if (parts.eyepiece)
                lab = LabMode {true, parts.noise, true};
            if (parts.worked != Worked::Speed) {
                lab = lab.value_or(LabMode {});
                lab->worked = parts.worked;
            }
        } else
            notices.append(QStringLiteral("código de desafio inválido: ") + shown(*code));
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        // What a challenge hides, its value and no other.
        if (i < hideable && hidden[i]) {
            given[i] = parameters[i].valueAt(*hidden[i]);
            hiddenInputs |= 1u << i;
            continue;
        }
        if (!texts[i])
            continue;
        if (const std::optional<double> value = valueOf(parameters[i], *texts[i]))
            given[i] = value;
        else
            notices.append(problem(parameters[i], *texts[i]));
    }
}

void Setup::readLabMode(const std::optional<QString> &eyepiece, const std::optional<QString> &noise)
{
    // One of the few values each takes, as written: "1", not "1.0" or "sim".
    const auto choice = [this](const char *name, const QString &text, int choices,
                               const QString &rule) -> std::optional<int> {
        for (int i = 0; i < choices; ++i) {
            if (text == QString::number(i))
                return i;
        }
        notices.append(QStringLiteral("%1 deve ser %2; recebido: %3")
                           .arg(QLatin1String(name), rule, shown(text)));
        return std::nullopt;
    };
    if (eyepiece) {
        if (const std::optional<int> on
            = choice(eyepieceName, *eyepiece, 2, QStringLiteral("0 ou 1")))
            lab = LabMode {*on == 1};
    }
    if (noise) {
        if (const std::optional<int> level
            = choice(noiseName, *noise, 3, QStringLiteral("0, 1 ou 2"))) {
            if (!lab)
                lab = LabMode {};
            lab->noise = *level;
        }
    }
}

void Setup::readWorked(const QString &text)
{
    for (std::size_t i = 0; i < std::size(workedChoices); ++i) {
        if (text.compare(QLatin1String(workedChoices[i]), Qt::CaseInsensitive) == 0) {
            asked = Worked(i);
            return;
        }
    }
    notices.append(QStringLiteral("%1 deve ser c, inclinacao ou tabela; recebido: %2")
                       .arg(QLatin1String(workedName), shown(text)));
}

std::uint32_t Setup::challengeModeOf(const LabMode &lab)
{
    return challengeMode(lab.fixed && lab.eyepiece, lab.noise, lab.worked);
}

std::optional<QString> Setup::challenge()
{
    if (!notices.isEmpty())
        return std::nullopt;
    Challenge::Steps steps;
    bool others = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (given[i] && i < hideable)
            steps[i] = parameters[i].stepOf(*given[i]);
        else if (given[i])
            others = true;
    }
    const bool eyepiece = lab && lab->eyepiece;
    const std::uint32_t mode = challengeMode(eyepiece, lab ? lab->noise : 1, asked);
    const std::optional<std::string> code = Challenge::code(steps, challengeStepCounts(), mode);
    if (!code && !others && eyepiece && Challenge::code(steps, challengeStepCounts())) {
        notices.append(QStringLiteral("com a ocular, um desafio esconde até dois de d, R e H"));
        return std::nullopt;
    }
    if (!code || others) {
        // The dial is the class's own: named, not dropped, where a teacher asks to hide it.
        const QString rule = QStringLiteral("um desafio esconde vluz, d, R ou H, até três deles");
        notices.append(others ? QStringLiteral("f não se esconde: ") + rule : rule);
        return std::nullopt;
    }
    return QString::fromStdString(*code);
}

std::array<std::optional<double>, inputCount> Setup::values() const
{
    return given;
}

unsigned Setup::hidden() const
{
    return hiddenInputs;
}

std::optional<LabMode> Setup::labMode() const
{
    return lab;
}

QString Setup::query(const InputValues &values, unsigned hidden)
{
    return query(values, hidden, LabMode {});
}

QString Setup::query(const InputValues &values, unsigned hidden, const LabMode &lab,
                     std::uint64_t salt)
{
    QStringList items;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!(hidden & (1u << i)))
            items.append(QLatin1String(parameters[i].name) + QLatin1Char('=')
                         + QString::number(values[i]));
    }
    const std::optional<std::string> code
        = challengeCode(values, hidden, challengeModeOf(lab), salt);
    if (code)
        items.prepend(QLatin1String(challengeName) + QLatin1Char('=')
                      + QString::fromStdString(*code));
    if (lab.eyepiece && !(lab.fixed && code))
        items << QStringLiteral("%1=1").arg(QLatin1String(eyepieceName))
              << QStringLiteral("%1=%2").arg(QLatin1String(noiseName)).arg(lab.noise);
    return items.join(QLatin1Char('&'));
}

QString Setup::parameterHelp()
{
    QString help;
    for (const Parameter &parameter : parameters) {
        help += QStringLiteral("  %1 de %2 a %3 %4%5\n")
                    .arg(QLatin1String(parameter.name), -5)
                    .arg(Spoken::number(parameter.minimum), Spoken::number(parameter.maximum),
                         Spoken::unit(parameter.unit),
                         parameter.decimals == 0 ? QStringLiteral(", número inteiro") : QString());
    }
    return help;
}
