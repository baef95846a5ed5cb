/*
 * Exercises the progress feedback widgets: the captionless modal progress dialog and its red bar,
 * and the Escape key as a cancel flag. It also covers the busy cursor, whose finger frames follow
 * the count of records done, and the copy progress window, which appears only for large copies and
 * stops a copy when Escape arrives.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "store/busy_cursor.h"
#include "store/copy_progress.h"
#include "store/progress_dlg.h"
#include "store/record_loop_feedback.h"

namespace ledgerly {
namespace {

TEST(ProgressDialog, IsCaptionlessWithTextAndBarControls) {
    CProgressDlg dlg;
    // The dialog is visible as soon as it is built, frameless and application modal; the bar
    // control inside it is disabled.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.objectName(), "117");
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dlg.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), &dlg);  // no other command meanwhile
    dlg.setText("Retrieving data...");
    EXPECT_EQ(dlg.findChild<QLabel*>("1068")->text(), "Retrieving data...");
    ProgressBarEdit* bar = dlg.findChild<ProgressBarEdit*>("1070");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_GT(dlg.width(), dlg.height() * 3);  // 186 by 45 dialog units
}

TEST(ProgressDialog, BarIsRedUpToThePercentageAndWhiteAfter) {
    CProgressDlg dlg;
    dlg.setProgress(40);
    QImage img = dlg.bar()->grab().toImage();
    QRect bar = dlg.bar()->barRect();
    // The red end is the bar's left edge plus 40% of its width, for example 50 + 200*40/100 = 130.
    // The samples sit 2 pixels on either side of it to stay clear of rounding.
    int y = bar.bottom() - 1;  // below the text
    int redEnd = bar.left() + bar.width() * 40 / 100;
    EXPECT_EQ(img.pixelColor(bar.left() + 1, y), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(redEnd - 2, y), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(redEnd + 2, y), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(bar.right() - 1, y), QColor(Qt::white));
    dlg.setProgress(100);
    img = dlg.bar()->grab().toImage();
    EXPECT_EQ(img.pixelColor(bar.right() - 1, y), QColor(255, 0, 0));
}

TEST(ProgressDialog, EscapeOnlySetsTheCancelFlag) {
    CProgressDlg dlg;
    EXPECT_EQ(dlg.cancelRequested(), 0);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // Escape sets the flag to 1 but leaves the dialog open.
    EXPECT_EQ(dlg.cancelRequested(), 1);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(BusyCursor, FramesShowTheHandForthAndBackThenRestore) {
    std::vector<int> fingers;
    {
        // Twelve records with frames sized for twelve: the finger climbs from 0 to 5 and comes
        // back down, so record 11 shows 0 again and record 12 shows 1.
        RecordLoopFeedback feedback("Exporting file...", 12, BusyFrames::forTotal(12));
        EXPECT_EQ(feedback.dialog().text(), "Exporting file...");
        for (long done = 1; done <= 12; ++done) {
            feedback.recordDone(done);
            fingers.push_back(feedback.cursor().shownFinger());
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        }
        EXPECT_EQ(feedback.dialog().percent(), 100);
    }
    EXPECT_EQ(fingers, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1}));
    // The override cursor is set while the feedback object lives and is removed when it goes out
    // of scope.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Each finger is its own picture.
    EXPECT_NE(fingerCursor(0).pixmap().toImage(), fingerCursor(5).pixmap().toImage());
    EXPECT_EQ(fingerCursor(3).pixmap().size(), QSize(32, 32));
}

}  // namespace
}  // namespace ledgerly

namespace ledgerly {
namespace {

TEST(CopyProgress, SmallCopiesShowNothingEscapeStopsALargeOne) {
    // A copy reporting a total of 999 bytes shows no dialog. A total of 1000 does, at 250 of 1000
    // = 25%.
    CopyProgressWindow window(1000);
    CopyProgress progress = window.callback();
    EXPECT_TRUE(progress(500, 999));
    EXPECT_EQ(window.dialog(), nullptr);

    EXPECT_TRUE(progress(250, 1000));
    ASSERT_NE(window.dialog(), nullptr);
    EXPECT_EQ(window.dialog()->text(), "Copying file...");
    EXPECT_EQ(window.dialog()->percent(), 25);
    // The key waits in the queue while the copy goes on; the next chunk takes it and stops.
    QCoreApplication::postEvent(window.dialog(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(progress(500, 1000));
}

}  // namespace
}  // namespace ledgerly
