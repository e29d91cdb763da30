// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "challenge.h"

#include <QtTest>

#include <set>
#include <vector>

namespace {

using Steps = Challenge::Steps;
using Counts = std::array<std::uint32_t, Challenge::inputs>;

// The window's inputs in steps of their last decimal: the speed of light from 0,001 to 3,
// the distances from 0 to 99.
constexpr std::nullopt_t shown = std::nullopt;

constexpr Counts counts {3000, 99001, 99001, 99001};

QString textOf(const std::optional<std::string> &code)
{
    return code ? QString::fromStdString(*code) : QStringLiteral("(none)");
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class tst_Challenge : public QObject
{
    Q_OBJECT

private slots:
    void codeOpensWhatItHides_data();
    void codeOpensWhatItHides();
    void printedCodesKeepOpening_data();
    void printedCodesKeepOpening();
    void everyTypingSlipIsCaught_data();
    void everyTypingSlipIsCaught();
    void codeReadAsTypedOrSaid_data();
    void codeReadAsTypedOrSaid();
    void nothingToHideOrTooMuchMakesNoCode_data();
    void nothingToHideOrTooMuchMakesNoCode();
    void codeOfValuesPastTheRangesNeverOpensThem_data();
    void codeOfValuesPastTheRangesNeverOpensThem();
    void saltedCodesOpenTheSameSteps_data();
    void saltedCodesOpenTheSameSteps();
    void modeTravelsInTheCode_data();
    void modeTravelsInTheCode();
};

void tst_Challenge::codeOpensWhatItHides_data()
{
    QTest::addColumn<Steps>("hidden");
    const std::uint32_t last = 99000;
    QTest::newRow("the speed of light, its least") << Steps {{0u, shown, shown, shown}};
    QTest::newRow("the speed of light, its most") << Steps {{2999u, shown, shown, shown}};
    QTest::newRow("the speed of light, 2,718") << Steps {{2717u, shown, shown, shown}};
    QTest::newRow("d alone, zero") << Steps {{shown, 0u, shown, shown}};
    QTest::newRow("R alone, 99") << Steps {{shown, shown, last, shown}};
    QTest::newRow("H alone, 0,001") << Steps {{shown, shown, shown, 1u}};
    QTest::newRow("the speed of light and d") << Steps {{2500u, 12345u, shown, shown}};
    QTest::newRow("the speed of light, R and H at their most")
        << Steps {{2999u, shown, last, last}};
    QTest::newRow("the three distances at their most") << Steps {{shown, last, last, last}};
    QTest::newRow("the three distances at their least") << Steps {{shown, 0u, 0u, 0u}};
}

void tst_Challenge::codeOpensWhatItHides()
{
    QFETCH(Steps, hidden);
    const std::optional<std::string> code = Challenge::code(hidden, counts);
    QVERIFY(code);
    QCOMPARE(code->size(), Challenge::length);
    for (const char c : *code)
        QVERIFY2(Challenge::alphabet.find(c) != std::string_view::npos, code->c_str());
    const std::optional<Steps> read = Challenge::read(*code, counts);
    QVERIFY2(read, code->c_str());
    QCOMPARE(*read, hidden);
}

// Codes as teachers print them on sheets and in links: a later version opens them alike.
void tst_Challenge::printedCodesKeepOpening_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Steps>("hidden");
    QTest::newRow("vluz=2,7") << "9NYXHC5FW4NR" << Steps {{2699u, shown, shown, shown}};
    QTest::newRow("vluz=2,701") << "XTM35FQHF56S" << Steps {{2700u, shown, shown, shown}};
    QTest::newRow("vluz=2,7&d=10&R=5") << "4Z8ZNKNPK8QG" << Steps {{2699u, 10000u, 5000u, shown}};
}

void tst_Challenge::printedCodesKeepOpening()
{
    QFETCH(QString, code);
    QFETCH(Steps, hidden);
    QCOMPARE(textOf(Challenge::code(hidden, counts)), code);
    std::uint32_t mode = Challenge::modes;
    const std::optional<Steps> read = Challenge::read(code.toStdString(), counts, &mode);
    QVERIFY(read);
    QCOMPARE(*read, hidden);
    QCOMPARE(mode, 0u);
}

// A challenge's mode opens with its steps, and makes a code of its own; a mode that does
// not fit beside the steps, or is none, makes no code.
void tst_Challenge::modeTravelsInTheCode_data()
{
    QTest::addColumn<Steps>("hidden");
    QTest::addColumn<std::uint32_t>("mode");
    QTest::addColumn<bool>("made");
    const std::uint32_t last = counts[1] - 1;
    const Steps speed {{2717u, shown, shown, shown}};
    QTest::newRow("the speed of light, mode 1") << speed << 1u << true;
    QTest::newRow("the speed of light, the last mode") << speed << Challenge::modes - 1 << true;
    QTest::newRow("the speed of light, R and H at their most, mode 2")
        << Steps {{2999u, shown, last, last}} << 2u << true;
    QTest::newRow("no mode beyond the last") << speed << Challenge::modes << false;
    QTest::newRow("the three distances at their most, no room for a mode")
        << Steps {{shown, last, last, last}} << 1u << false;
}

void tst_Challenge::modeTravelsInTheCode()
{
    QFETCH(Steps, hidden);
    QFETCH(std::uint32_t, mode);
    QFETCH(bool, made);
    const std::optional<std::string> code = Challenge::code(hidden, counts, mode);
    QCOMPARE(code.has_value(), made);
    if (!made)
        return;
    QVERIFY(*code != *Challenge::code(hidden, counts));
    std::uint32_t read = 0;
    QCOMPARE(Challenge::read(*code, counts, &read), std::optional(hidden));
    QCOMPARE(read, mode);
}

// Any one character typed for another, and any two neighbours swapped, open nothing.
void tst_Challenge::everyTypingSlipIsCaught_data()
{
    QTest::addColumn<Steps>("hidden");
    QTest::newRow("the speed of light") << Steps {{2699u, shown, shown, shown}};
    QTest::newRow("the three distances") << Steps {{shown, 15000u, 4800u, 200u}};
    QTest::newRow("the least of all") << Steps {{0u, shown, shown, shown}};
}

void tst_Challenge::everyTypingSlipIsCaught()
{
    QFETCH(Steps, hidden);
    const std::string code = *Challenge::code(hidden, counts);
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char other : Challenge::alphabet) {
            if (other == code[at])
                continue;
            std::string slip = code;
            slip[at] = other;
            QVERIFY2(!Challenge::read(slip, counts), slip.c_str());
        }
        if (at + 1 < code.size() && code[at] != code[at + 1]) {
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            QVERIFY2(!Challenge::read(swapped, counts), swapped.c_str());
        }
    }
}

void tst_Challenge::codeReadAsTypedOrSaid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("as printed") << "9NYXHC5FW4NR" << true;
    QTest::newRow("in small letters") << "9nyxhc5fw4nr" << true;
    QTest::newRow("in groups, with spaces or hyphens") << "9NYX-HC5F W4NR" << true;
    QTest::newRow("a character short") << "9NYXHC5FW4N" << false;
    QTest::newRow("a character more") << "9NYXHC5FW4NR2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters the alphabet leaves out") << "9NYXHC5FW4NO" << false;
    QTest::newRow("a zero for the letter") << "9NYXHC5FW40R" << false;
    QTest::newRow("beyond ASCII") << "9NYXHC5FW4Ñ" << false;
}

void tst_Challenge::codeReadAsTypedOrSaid()
{
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    QCOMPARE(bool(Challenge::read(typed.toStdString(), counts)), opens);
}

void tst_Challenge::nothingToHideOrTooMuchMakesNoCode_data()
{
    QTest::addColumn<Steps>("hidden");
    QTest::newRow("nothing hidden") << Steps {};
    QTest::newRow("all four, even at their least") << Steps {{0u, 0u, 0u, 0u}};
    QTest::newRow("a speed of light past its range") << Steps {{3000u, shown, shown, shown}};
    QTest::newRow("a distance past its range") << Steps {{shown, shown, 99001u, shown}};
}

void tst_Challenge::nothingToHideOrTooMuchMakesNoCode()
{
    QFETCH(Steps, hidden);
    QCOMPARE(textOf(Challenge::code(hidden, counts)), QStringLiteral("(none)"));
}

void tst_Challenge::codeOfValuesPastTheRangesNeverOpensThem_data()
{
    QTest::addColumn<Steps>("hidden");
    QTest::addColumn<Counts>("wider");

    // Codes made as for inputs of wider ranges: well formed, their check right, their
    // values beyond what the inputs take, which they never open as.
    QTest::newRow("the speed of light")
        << Steps {{4000u, shown, shown, shown}} << Counts {6000, 99001, 99001, 99001};
    QTest::newRow("d, one step past 99")
        << Steps {{shown, 99001u, shown, shown}} << Counts {3000, 99002, 99001, 99001};
    QTest::newRow("R and H, R past its range")
        << Steps {{shown, shown, 150000u, 0u}} << Counts {3000, 99001, 200000, 200000};
}

void tst_Challenge::codeOfValuesPastTheRangesNeverOpensThem()
{
    QFETCH(Steps, hidden);
    QFETCH(Counts, wider);

    const std::optional<std::string> code = Challenge::code(hidden, wider);
    QVERIFY(code);
    QVERIFY(Challenge::read(*code, wider));
    QVERIFY(Challenge::read(*code, counts) != std::optional(hidden));
}

// The teacher's page draws a salt for each code: many codes hide the same steps, so that
// no one finds a group's code again by making codes of values of their own, and each opens
// as the one code did.
void tst_Challenge::saltedCodesOpenTheSameSteps_data()
{
    QTest::addColumn<Steps>("hidden");
    QTest::addColumn<std::uint32_t>("mode");
    QTest::addColumn<double>("fewestSalts");
    const std::uint32_t last = counts[1] - 1;
    QTest::newRow("the speed of light") << Steps {{2699u, shown, shown, shown}} << 0u << 1e10;
    QTest::newRow("the speed of light in lab mode")
        << Steps {{2699u, shown, shown, shown}} << 5u << 1e10;
    QTest::newRow("the speed of light and d, in lab mode")
        << Steps {{2500u, 12345u, shown, shown}} << 2u << 1e5;
    QTest::newRow("the three distances at their most")
        << Steps {{shown, last, last, last}} << 0u << 1.0;
}

void tst_Challenge::saltedCodesOpenTheSameSteps()
{
    QFETCH(Steps, hidden);
    QFETCH(std::uint32_t, mode);
    QFETCH(double, fewestSalts);
    const std::uint64_t salts = Challenge::salts(hidden, counts);
    QVERIFY2(double(salts) >= fewestSalts, QByteArray::number(salts));
    QCOMPARE(Challenge::code(hidden, counts, mode, 0), Challenge::code(hidden, counts, mode));
    QRandomGenerator random(20270104);
    std::set<std::string> made;
    std::vector<std::uint64_t> drawn {0, 1 % salts, salts - 1};
    for (int k = 0; k < 200; ++k)
        drawn.push_back(random.generate64() % salts);
    for (const std::uint64_t salt : drawn) {
        const std::optional<std::string> code = Challenge::code(hidden, counts, mode, salt);
        QVERIFY(code);
        std::uint32_t read = 0;
        QCOMPARE(Challenge::read(*code, counts, &read), std::optional(hidden));
        QCOMPARE(read, mode);
        made.insert(*code);
    }
    std::set<std::uint64_t> distinct(drawn.begin(), drawn.end());
    QCOMPARE(made.size(), distinct.size());
}

QTEST_MAIN(tst_Challenge)
#include "tst_challenge.moc"
