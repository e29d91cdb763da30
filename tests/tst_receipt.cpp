// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "challenge.h"
#include "receipt.h"

#include <QRandomGenerator>
#include <QTest>

using Answer = Receipt::Answer;

Q_DECLARE_METATYPE(Answer)

namespace {

// vluz=2,7's challenge, as `espelho --desafio vluz=2,7` prints it.
const std::string challenge = "9NYXHC5FW4NR";
// Its answer 2,590 ± 0,030 at the first try, as docs/links.md shows it.
const std::string printed = "9NYXHC5FW4NRYN56JH4PRQSVRRE9";

} // namespace

// A group's receipt: it gives back its answer, whole; a slip in copying it, a changed
// character or a receipt made up gives nothing.
class tst_Receipt : public QObject
{
    Q_OBJECT

private slots:
    void givesBackItsAnswer_data();
    void givesBackItsAnswer();
    void printedReceiptsKeepReading();
    void olderReceiptsAreToldApart();
    void noEditOfOneOrTwoCharactersPasses();
    void madeUpReceiptsPassNone();
    void answersPastWhatItHoldsMakeNone_data();
    void answersPastWhatItHoldsMakeNone();
    void readAsTypedOrSaid();
    void checkableAnswers_data();
    void checkableAnswers();
    void verdictAgainstTheTruth_data();
    void verdictAgainstTheTruth();
};

void tst_Receipt::givesBackItsAnswer_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("2,590 ± 0,030, first try") << Answer {challenge, 2590, 30, 1};
    QTest::newRow("0 ± 0, the last try") << Answer {challenge, 0, 0, Receipt::tries};
    QTest::newRow("the largest") << Answer {challenge, Receipt::largestSteps, Receipt::largestSteps,
                                            2};
}

void tst_Receipt::givesBackItsAnswer()
{
    QFETCH(Answer, answer);
    const std::optional<std::string> receipt = Receipt::code(answer);
    QVERIFY(receipt);
    QCOMPARE(receipt->size(), Receipt::length);
    QCOMPARE(receipt->substr(0, challenge.size()), challenge);
    QCOMPARE(Receipt::read(*receipt), std::optional(answer));
    QCOMPARE(Receipt::readAnyVersion(*receipt), std::optional(answer));
    QCOMPARE(Receipt::readOlder(*receipt), std::nullopt);
}

// As a group handed it in, and as the links' page shows it: a later version reads it alike.
void tst_Receipt::printedReceiptsKeepReading()
{
    const Answer answer {challenge, 2590, 30, 1};
    QCOMPARE(Receipt::code(answer), std::optional<std::string>(printed));
    QCOMPARE(Receipt::read(Receipt::spaced(printed)), std::optional(answer));
}

// A receipt of the versions that gave 21 characters, as docs/links.md showed one: read for
// the tries a notebook kept, never as an answer of this version.
void tst_Receipt::olderReceiptsAreToldApart()
{
    const Answer answer {challenge, 2590, 30, 1};
    QCOMPARE(Receipt::readOlder("9NYX HC5F W4NR RVAB 92CQ 2"), std::optional(answer));
    QCOMPARE(Receipt::readAnyVersion("9NYXHC5FW4NRRVAB92CQ2"), std::optional(answer));
    QCOMPARE(Receipt::read("9NYXHC5FW4NRRVAB92CQ2"), std::nullopt);
    // Its one check character: an edit that it missed.
    QCOMPARE(Receipt::readOlder("9NYXHC5FW4NRRVAB92CQ3"), std::nullopt);
}

// Every change of one character, every swap of neighbours and every change of two
// characters of a real receipt: none is read.
void tst_Receipt::noEditOfOneOrTwoCharactersPasses()
{
    const std::string receipt = *Receipt::code({challenge, 2400, 8, 2});
    auto others = [](char c) {
        std::string rest(Challenge::alphabet);
        rest.erase(rest.find(c), 1);
        return rest;
    };
    int read = 0;
    int tried = 0;
    for (std::size_t at = 0; at < receipt.size(); ++at) {
        for (const char one : others(receipt[at])) {
            std::string edit = receipt;
            edit[at] = one;
            read += bool(Receipt::read(edit));
            ++tried;
            for (std::size_t next = at + 1; next < receipt.size(); ++next) {
                for (const char two : others(receipt[next])) {
                    edit[next] = two;
                    read += bool(Receipt::read(edit));
                    ++tried;
                }
                edit[next] = receipt[next];
            }
        }
        if (at + 1 < receipt.size() && receipt[at] != receipt[at + 1]) {
            std::string swapped = receipt;
            std::swap(swapped[at], swapped[at + 1]);
            read += bool(Receipt::read(swapped));
        }
    }
    QCOMPARE(tried, 28 * 30 + 28 * 27 / 2 * 30 * 30);
    QCOMPARE(read, 0);
}

void tst_Receipt::madeUpReceiptsPassNone()
{
    QRandomGenerator random(20270104);
    int read = 0;
    for (int k = 0; k < 100'000; ++k) {
        std::string madeUp = challenge;
        while (madeUp.size() < Receipt::length)
            madeUp += Challenge::alphabet[random.bounded(int(Challenge::alphabet.size()))];
        read += bool(Receipt::read(madeUp));
    }
    QCOMPARE(read, 0);
}

void tst_Receipt::answersPastWhatItHoldsMakeNone_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("a value too large") << Answer {challenge, Receipt::largestSteps + 1, 30, 1};
    QTest::newRow("an uncertainty too large")
        << Answer {challenge, 2590, Receipt::largestSteps + 1, 1};
    QTest::newRow("no try") << Answer {challenge, 2590, 30, 0};
    QTest::newRow("a try past the last") << Answer {challenge, 2590, 30, Receipt::tries + 1};
    QTest::newRow("no challenge's code") << Answer {"9NYXHC5FW4N", 2590, 30, 1};
    QTest::newRow("a code of other characters") << Answer {"9NYXHC5FW4N0", 2590, 30, 1};
}

void tst_Receipt::answersPastWhatItHoldsMakeNone()
{
    QFETCH(Answer, answer);
    QCOMPARE(Receipt::code(answer), std::nullopt);
}

void tst_Receipt::readAsTypedOrSaid()
{
    const std::string receipt = *Receipt::code({challenge, 2590, 30, 1});
    const std::string spaced = Receipt::spaced(receipt);
    QCOMPARE(spaced.size(), receipt.size() + 6);
    QCOMPARE(spaced.substr(0, 15), "9NYX HC5F W4NR ");
    std::string small = spaced;
    for (char &c : small)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    QCOMPARE(Receipt::read(small), Receipt::read(receipt));
    QCOMPARE(Receipt::read(receipt.substr(1)), std::nullopt);
}

// The notebook's rule, which the teacher's page applies to a receipt's answer too.
void tst_Receipt::checkableAnswers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("2,59 ± 0,03") << 2.59 << 0.03 << true;
    QTest::newRow("a tenth of the value") << 2.5 << 0.25 << true;
    QTest::newRow("past a tenth") << 2.4 << 262.121 << false;
    QTest::newRow("no uncertainty") << 2.7 << 0.0 << false;
    QTest::newRow("no value") << 0.0 << 0.001 << false;
}

void tst_Receipt::checkableAnswers()
{
    QFETCH(double, value);
    QFETCH(double, uncertainty);
    QFETCH(bool, checkable);
    QCOMPARE(Receipt::isCheckable(value, uncertainty), checkable);
}

Q_DECLARE_METATYPE(Receipt::Verdict)

void tst_Receipt::verdictAgainstTheTruth_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<Receipt::Verdict>("verdict");
    // The truth 2,7, in steps of 0,001.
    QTest::newRow("2,71 ± 0,02") << 2.71 << 0.02 << Receipt::Verdict::Within;
    QTest::newRow("on its edge, 2,72 ± 0,02") << 2.72 << 0.02 << Receipt::Verdict::Within;
    QTest::newRow("2,73 ± 0,02") << 2.73 << 0.02 << Receipt::Verdict::WithinTwice;
    QTest::newRow("2,8 ± 0,02") << 2.8 << 0.02 << Receipt::Verdict::Outside;
    QTest::newRow("the truth, no uncertainty") << 2.7 << 0.0 << Receipt::Verdict::Within;
    QTest::newRow("a step off, no uncertainty, judged with the step")
        << 2.701 << 0.0 << Receipt::Verdict::Within;
    QTest::newRow("two steps off, a tenth of a step")
        << 2.702 << 0.0001 << Receipt::Verdict::WithinTwice;
}

void tst_Receipt::verdictAgainstTheTruth()
{
    QFETCH(double, value);
    QFETCH(double, uncertainty);
    QFETCH(Receipt::Verdict, verdict);
    QCOMPARE(Receipt::judge(2.7, value, uncertainty, 0.001), verdict);
}

QTEST_MAIN(tst_Receipt)
#include "tst_receipt.moc"
