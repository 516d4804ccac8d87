// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every word the program shows a reader, or gives a screen reader, is
// Arabic: the menu, a chapter with its panes' context menu, the find dialog
// with a result, the find bar, and a listening control that cannot play; on
// the compiled book with the catalogues installed as the program installs
// them. A message left out of the catalogue shows in English and fails here.
// Latin letters stand only in the names of keys (F3, Shift+F3, Esc, Enter,
// Ctrl+C, Ctrl+Return, Space) and of files. What a developer reads on
// standard error stays English.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "book_fixture.h"
#include "content/program_image.h"
#include "runtime/audio/audio_module.h"
#include "runtime/audio/failure_report.h"
#include "runtime/audio/listening_player.h"
#include "runtime/audio/tests/test_sink.h"
#include "runtime/ole_container.h"
#include "runtime/text_box_control.h"
#include "screens/book_find_dialog.h"
#include "screens/chapter_finder.h"
#include "screens/find_bar.h"

namespace kestrava::screens::testing {
namespace {

using runtime::WindowInstance;

// What of `text` is not Arabic: the names of keys and files taken out, and
// the cut end of a word that a label elides ("kest…"), any Latin word left.
QString latinWords(QString text) {
    static const QRegularExpression keysAndFiles(QStringLiteral(
        "(?<![A-Za-z])(?:(?:Ctrl|Shift|Alt)\\+)*(?:F\\d+|Esc|Enter|Return|Space|[A-Z]|[\\[\\]\\\\])(?![A-Za-z])"
        "|[\\w.-]+\\.so(?:\\.\\d+)*|[\\w.-]+…$"));
    text.remove(keysAndFiles);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    QStringList words;
    for (const auto& m : latin.globalMatch(text)) words << m.captured();
    return words.join(u' ');
}

// Every text a reader meets on `root` and the widgets in it that are shown:
// titles, labels, button texts, placeholders, tooltips, accessible names and
// descriptions.
QStringList textsOn(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList texts;
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
        if (w->isWindow()) texts << w->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* field = qobject_cast<QLineEdit*>(w)) texts << field->placeholderText();
    }
    texts.removeAll(QString());
    return texts;
}

void expectArabic(const QStringList& texts, const char* where) {
    EXPECT_FALSE(texts.isEmpty()) << where;
    for (const QString& text : texts)
        EXPECT_EQ(latinWords(text), QString()) << where << ": \"" << text.toStdString() << '"';
}

class ArabicMessagesTest : public BookTest {
protected:
    BookFindDialog* openFindDialog() {
        EXPECT_TRUE(QTest::qWaitForWindowActive(form1()));
        QTest::keyClick(form1(), Qt::Key_F, Qt::ControlModifier);
        auto* dialog = form1()->findChild<BookFindDialog*>();
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        }
        return dialog;
    }

    static runtime::OleContainer* listeningControl(runtime::FormWindow* w) {
        for (auto* ole : w->findChildren<runtime::OleContainer*>())
            if (ole->mapTo(w, QPoint(0, 0)).x() >= 0) return ole;
        return nullptr;
    }
};

TEST_F(ArabicMessagesTest, TheMenuTheFindDialogAChapterAndItsFindBarSpeakArabic) {
    startOn(content::programImage());
    // The menu's title is the book's stored name, "Tessavorn", a proper
    // noun of the stored design rather than a message.
    QStringList menu = textsOn(form1());
    menu.removeAll(form1()->windowTitle());
    expectArabic(menu, "the menu");

    BookFindDialog* dialog = openFindDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("ورش"));
    expectArabic(textsOn(dialog), "the find dialog");
    ASSERT_GT(dialog->list()->model()->rowCount(), 0);
    expectArabic({dialog->list()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString()}, "a result");
    dialog->field()->setText(QStringLiteral("ظظظ"));
    expectArabic(textsOn(dialog), "the find dialog without matches");
    dialog->close();

    open("mnuViewOptions3", [&](WindowInstance& chapter) {
        runtime::FormWindow* w = chapter.window();
        expectArabic(textsOn(w), "a chapter");

        auto* pane = w->findChild<runtime::TextBoxControl*>("Text2");
        ASSERT_NE(pane, nullptr);
        std::unique_ptr<QMenu> menu(pane->createStandardContextMenu());
        QStringList entries;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) entries << a->text();
        expectArabic(entries, "a pane's context menu, in Qt's own words");
        EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);

        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->focusWidget(), Qt::Key_F, Qt::ControlModifier);
        ChapterFinder* finder = w->findChild<ChapterFinder*>();
        ASSERT_TRUE(finder && finder->isOpen());
        finder->bar()->field()->setText(QStringLiteral("ورش"));
        expectArabic(textsOn(finder->bar()), "the find bar");
        EXPECT_EQ(finder->bar()->layoutDirection(), Qt::RightToLeft);
        chapter.unload();
    });
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ArabicMessagesTest, AListeningControlThatCannotPlayTellsTheReaderInArabicAndStandardErrorInEnglish) {
    startOn(content::programImage());
    const QTemporaryDir nothingThere;
    const struct {
        const char* what;
        audio::PlaybackFactory playback;
        QString shown;  // the tooltip and the accessible description
        QString said;   // what standard error says after the program's name
    } cases[] = {
        {"no audio output device",
         audio::testing::playingThrough([](audio::Failure& whyNot) -> std::unique_ptr<audio::AudioSink> {
             whyNot = "no audio output device";
             return nullptr;
         }),
         QStringLiteral("تعذّر تشغيل التسجيل: لا يوجد جهاز لإخراج الصوت."),
         QStringLiteral("cannot play the recording: no audio output device\n")},
        {"no audio module", audio::playbackFromModule({nothingThere.path()}),
         QStringLiteral("تعذّر تشغيل التسجيل: الملف kestrava-audio.so غير مثبّت."),
         QStringLiteral("cannot play the recording: kestrava-audio.so is not installed: looked in ") +
             nothingThere.path() + u'\n'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audio::forgetSaidFailures();
        open("mnuViewOptions", [&](WindowInstance& chapter) {
            runtime::OleContainer* listening = listeningControl(chapter.window());
            ASSERT_NE(listening, nullptr);
            listening->player()->setPlaybackFactory(c.playback);
            ::testing::internal::CaptureStderr();
            QTest::keyClick(listening, Qt::Key_Return);
            const QString said = QString::fromStdString(::testing::internal::GetCapturedStderr());
            EXPECT_EQ(listening->toolTip(), c.shown);
            EXPECT_EQ(listening->accessibleDescription(), c.shown);
            expectArabic(textsOn(chapter.window()), "the chapter with the failing control");
            EXPECT_TRUE(said.endsWith(c.said)) << said.toStdString();
            EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))))
                << said.toStdString();
            chapter.unload();
        });
    }
}

}  // namespace
}  // namespace kestrava::screens::testing
