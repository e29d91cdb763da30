// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "challenge.h"
#include "receipt.h"

#include <QTest>

using Answer = Receipt::Answer;

Q_DECLARE_METATYPE(Answer)

namespace {

// vluz=2,7's challenge, as `espelho --desafio vluz=2,7` prints it.
const std::string challenge = "9NYXHC5FW4NR";

} // namespace

// A group's receipt: it gives back its answer, whole; a slip in copying it, or a changed
// character, gives nothing.
class tst_Receipt : public QObject
{
    Q_OBJECT

private slots:
    void givesBackItsAnswer_data();
    void givesBackItsAnswer();
    void printedReceiptsKeepReading();
    void everySlipIsCaught();
    void answersPastWhatItHoldsMakeNone_data();
    void answersPastWhatItHoldsMakeNone();
    void readAsTypedOrSaid();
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
}

// As a group handed it in, and as the links' page shows it: a later version reads it alike.
void tst_Receipt::printedReceiptsKeepReading()
{
    const Answer answer {challenge, 2590, 30, 1};
    QCOMPARE(Receipt::code(answer), std::optional<std::string>("9NYXHC5FW4NRRVAB92CQ2"));
    QCOMPARE(Receipt::read("9NYX HC5F W4NR RVAB 92CQ 2"), std::optional(answer));
}

void tst_Receipt::everySlipIsCaught()
{
    const std::string receipt = *Receipt::code({challenge, 2590, 30, 1});
    for (std::size_t at = 0; at < receipt.size(); ++at) {
        for (const char other : Challenge::alphabet) {
            if (other == receipt[at])
                continue;
            std::string slip = receipt;
            slip[at] = other;
            QVERIFY2(!Receipt::read(slip), slip.c_str());
        }
        if (at + 1 < receipt.size() && receipt[at] != receipt[at + 1]) {
            std::string swapped = receipt;
            std::swap(swapped[at], swapped[at + 1]);
            QVERIFY2(!Receipt::read(swapped), swapped.c_str());
        }
    }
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
    QCOMPARE(spaced.size(), receipt.size() + 5);
    QCOMPARE(spaced.substr(0, 15), "9NYX HC5F W4NR ");
    std::string small = spaced;
    for (char &c : small)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    QCOMPARE(Receipt::read(small), Receipt::read(receipt));
    QCOMPARE(Receipt::read(receipt.substr(1)), std::nullopt);
}

QTEST_MAIN(tst_Receipt)
#include "tst_receipt.moc"
