// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/player/segmentrepeat.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Stage = SegmentRepeat::Stage;

class TestSegmentRepeat : public QObject
{
    Q_OBJECT
private slots:
    void marks_data();
    void marks();
};

void TestSegmentRepeat::marks_data()
{
    // Marks as "A@ms" or "B@ms" or u"clear"_s, then the stage and segment they leave.
    QTest::addColumn<QStringList>("marks");
    // Off leaves start and end at 0. StartSet has a start but end 0. Only Repeating has both.
    QTest::addColumn<Stage>("stage");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::newRow("nothing") << QStringList{} << Stage::Off << qint64(0) << qint64(0);
    QTest::newRow("A") << QStringList{u"A@1200"_s} << Stage::StartSet << qint64(1200) << qint64(0);
    QTest::newRow("A then B") << QStringList{u"A@1200"_s, u"B@3400"_s} << Stage::Repeating
                              << qint64(1200) << qint64(3400);
    QTest::newRow("A moved before B") << QStringList{u"A@1200"_s, u"A@2000"_s, u"B@3400"_s}
                                      << Stage::Repeating << qint64(2000) << qint64(3400);
    // A lone B uses 0 as the start.
    QTest::newRow("B alone repeats from the beginning")
        << QStringList{u"B@2500"_s} << Stage::Repeating << qint64(0) << qint64(2500);
    // An end at or before the start is ignored, so the stage stays StartSet. The next row shows an
    // end equal to a start that was set (3000) is taken as well.
    QTest::newRow("B before A is not taken")
        << QStringList{u"A@3000"_s, u"B@2000"_s} << Stage::StartSet << qint64(3000) << qint64(0);
    QTest::newRow("B then a later B") << QStringList{u"A@3000"_s, u"B@3000"_s, u"B@4000"_s}
                                      << Stage::Repeating << qint64(3000) << qint64(4000);
    // Once repeating, any further mark switches the segment off and zeroes both ends.
    QTest::newRow("third press A ends it") << QStringList{u"A@1000"_s, u"B@2000"_s, u"A@1500"_s}
                                           << Stage::Off << qint64(0) << qint64(0);
    QTest::newRow("third press B ends it") << QStringList{u"A@1000"_s, u"B@2000"_s, u"B@2500"_s}
                                           << Stage::Off << qint64(0) << qint64(0);
    QTest::newRow("cleared") << QStringList{u"A@1000"_s, u"B@2000"_s, u"clear"_s} << Stage::Off
                             << qint64(0) << qint64(0);
}

void TestSegmentRepeat::marks()
{
    QFETCH(QStringList, marks);
    QFETCH(Stage, stage);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    SegmentRepeat repeat;
    // A mark such as "A@1200" is read from the third character on, giving 1200.
    for (const QString& mark : marks) {
        if (mark == u"clear"_s)
            repeat.clear();
        else if (mark.startsWith(u'A'))
            repeat.markStart(mark.mid(2).toLongLong());
        else
            repeat.markEnd(mark.mid(2).toLongLong());
    }
    QCOMPARE(repeat.stage(), stage);
    QCOMPARE(repeat.start(), start);
    QCOMPARE(repeat.end(), end);
    // Only a repeating segment sends the position back, and only from its end on.
    for (const qint64 position : {qint64(0), start, end - 1, end, end + 250}) {
        const bool jumps = stage == Stage::Repeating && position >= end;
        // jumpFrom is asked twice, so it must give the same answer each time and keep no state
        // from the first call.
        QCOMPARE(repeat.jumpFrom(position).has_value(), jumps);
        if (jumps)
            QCOMPARE(*repeat.jumpFrom(position), start);
    }
}

QTEST_GUILESS_MAIN(TestSegmentRepeat)
#include "tst_segmentrepeat.moc"
