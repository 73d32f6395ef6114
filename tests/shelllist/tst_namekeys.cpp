// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shelllist/namekeys.h"

#include <QCollator>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks that NameKeys orders names exactly as QCollator does, over several locales and settings.
class TestNameKeys : public QObject
{
    Q_OBJECT
private slots:
    void ordersEveryPairAsQCollator_data();
    void ordersEveryPairAsQCollator();
};

void TestNameKeys::ordersEveryPairAsQCollator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<bool>("ignorePunctuation");
    // As the list sorts (case-insensitive, numbers by value), and each setting turned the other
    // way.
    for (const QString& locale :
         {u"en_US"_s, u"zh_CN"_s, u"zh_TW"_s, u"ko_KR"_s, u"de_DE"_s, u"sv_SE"_s, u"C"_s})
        QTest::newRow(qPrintable(locale)) << locale << false << true << false;
    // The rows below each change one of the three settings, for the locale where it matters most.
    QTest::newRow("zh_CN case-sensitive") << u"zh_CN"_s << true << true << false;
    QTest::newRow("en_US by digits") << u"en_US"_s << false << false << false;
    QTest::newRow("ko_KR without punctuation") << u"ko_KR"_s << false << true << true;
}

// Every pair of names compares as QCollator's own keys compare them, for the same settings.
void TestNameKeys::ordersEveryPairAsQCollator()
{
    QFETCH(QString, locale);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, numeric);
    QFETCH(bool, ignorePunctuation);
    // A single collator with the row's settings serves both as the reference and as the source for
    // NameKeys.
    QCollator collator{QLocale(locale)};
    collator.setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    collator.setNumericMode(numeric);
    collator.setIgnorePunctuation(ignorePunctuation);

    // The names mix case pairs, numbers with and without leading zeros, CJK and Hangul names,
    // accented letters both precomposed and with a combining mark, full-width digits, a
    // replacement character, a 300-character name and a lone dot.
    const QStringList names = {
        u"Lesson 9"_s,
        u"lesson 9"_s,
        u"Lesson 10"_s,
        u"lesson 010"_s,
        u"第9课 笔记.txt"_s,
        u"第10课 笔记.txt"_s,
        u"第一课"_s,
        u"笔记"_s,
        u"단어 2.txt"_s,
        u"단어 10.txt"_s,
        u"한국어"_s,
        u"äpfel"_s,
        u"Apfel"_s,
        u"apfel"_s,
        u"zebra"_s,
        u"Zebra"_s,
        u"ångström"_s,
        u"Angstrom"_s,
        u"a-b"_s,
        u"a b"_s,
        u"ab"_s,
        u"１２"_s,
        u"12"_s,
        u"名字\uFFFD.txt"_s,
        u"e\u0301t\u00e9"_s,
        u"\u00e9t\u00e9"_s,
        u"x"_s.repeated(300),
        u"."_s,
    };
    NameKeys keys(collator);
    // All keys are made first and kept in the same order as names, so later keys cannot affect
    // earlier ones unnoticed.
    std::vector<NameKeys::Key> made;
    for (const QString& name : names)
        made.push_back(keys.add(name));
    // Only the sign of a comparison matters: 42 becomes 1 and -7 becomes -1.
    const auto sign = [](int order) { return (order > 0) - (order < 0); };
    // All 28 × 28 = 784 ordered pairs are checked, each name against itself (which must compare
    // equal) and every pair in both directions.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QCollatorSortKey a = collator.sortKey(names[i]);
        for (qsizetype j = 0; j < names.size(); ++j) {
            const int expected = sign(a.compare(collator.sortKey(names[j])));
            // NameKeys' stored bytes for each key are compared directly, which is the order the
            // list relies on.
            const int actual =
                sign(keys.bytes(made[size_t(i)]).compare(keys.bytes(made[size_t(j)])));
            // On a mismatch, the failing pair is named.
            QVERIFY2(actual == expected, qPrintable(names[i] + u" / "_s + names[j]));
        }
    }
}

QTEST_GUILESS_MAIN(TestNameKeys)
#include "tst_namekeys.moc"
