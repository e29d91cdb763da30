// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The espelho developers

#include "siphash.h"

#include <QTest>

// The keyed hash that receipts carry, against the reference vectors of SipHash-2-4's
// authors: the key 00 01 … 0f, messages 00 01 … of each length.
class tst_SipHash : public QObject
{
    Q_OBJECT

private slots:
    void givesTheAuthorsVectors_data();
    void givesTheAuthorsVectors();
};

void tst_SipHash::givesTheAuthorsVectors_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<quint64>("hash");
    QTest::newRow("empty") << 0 << Q_UINT64_C(0x726fdb47dd0e0e31);
    QTest::newRow("one byte") << 1 << Q_UINT64_C(0x74f839c593dc67fd);
    QTest::newRow("one word") << 8 << Q_UINT64_C(0x93f5f5799a932462);
    QTest::newRow("the paper's example, fifteen bytes") << 15 << Q_UINT64_C(0xa129ca6149be45e5);
}

void tst_SipHash::givesTheAuthorsVectors()
{
    QFETCH(int, length);
    QFETCH(quint64, hash);
    std::string message;
    for (int k = 0; k < length; ++k)
        message += char(k);
    QCOMPARE(quint64(sipHash24({0x0706050403020100, 0x0f0e0d0c0b0a0908}, message)), hash);
}

QTEST_MAIN(tst_SipHash)
#include "tst_siphash.moc"
