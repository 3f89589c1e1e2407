// What holds for every window of the program: Tab goes through its input widgets as the
// screen reads them, and its combo boxes are as wide as their items.
#include "every_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace zentavo::test {
namespace {

// The widgets Tab stops at: shown, taking Tab focus, and not part of another such widget (the
// line edit of a combo box).
QList<QWidget*> InputsOf(QWidget* window) {
    auto takesTab = [](const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; };
    QList<QWidget*> inputs;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window) || !takesTab(w))
            continue;
        bool inner = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            inner = inner || takesTab(up);
        if (!inner)
            inputs.append(w);
    }
    return inputs;
}

// Tab's way through the window: its focus chain, input widgets only.
QList<QWidget*> TabChain(QWidget* window, const QList<QWidget*>& inputs) {
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (inputs.contains(w) && !chain.contains(w))
            chain.append(w);
    return chain;
}

// Whether the screen reads a before b: compared as the two children of their closest common
// parent that hold them (a group box as a whole), side by side when they share rows (left
// first), else the upper first.
bool ReadsBefore(QWidget* a, QWidget* b) {
    QList<QWidget*> upA{a}, upB{b};
    while (upA.back()->parentWidget())
        upA.append(upA.back()->parentWidget());
    while (upB.back()->parentWidget())
        upB.append(upB.back()->parentWidget());
    while (upA.size() > 1 && upB.size() > 1 && upA[upA.size() - 2] == upB[upB.size() - 2]) {
        upA.removeLast();
        upB.removeLast();
    }
    const QRect ra = upA[upA.size() - 2]->geometry();
    const QRect rb = upB[upB.size() - 2]->geometry();
    const bool sameRows = ra.top() < rb.bottom() && rb.top() < ra.bottom();
    return sameRows ? ra.left() < rb.left() : ra.top() < rb.top();
}

QString Name(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return QString::fromLatin1(w->metaObject()->className());
}

// The width a text box has for its text: inside its frame and margins.
int TextWidth(QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame()
                           ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
                           : 0;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    constexpr int kInnerMargin = 2; // QLineEdit's own space on each side of the text
    return contents.width() - margins.left() - margins.right() - 2 * kInnerMargin;
}

class EveryWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.loaded);
        window = GetParam().make(program);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QString::fromLatin1(GetParam().name));
        window->show();
        QApplication::processEvents();
    }
    RunningProgram program;
    QWidget* window = nullptr;
};

TEST_P(EveryWindow, TabFollowsTheScreen) {
    const QList<QWidget*> chain = TabChain(window, InputsOf(window));
    ASSERT_EQ(chain.size(), InputsOf(window).size()) << "an input widget Tab never reaches";
    for (int i = 0; i < chain.size(); ++i)
        for (int j = i + 1; j < chain.size(); ++j)
            EXPECT_FALSE(ReadsBefore(chain[j], chain[i]))
                << Name(chain[i]).toStdString() << " comes before " << Name(chain[j]).toStdString();
}

TEST_P(EveryWindow, ComboBoxesAreAsWideAsTheirItems) {
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(window))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int field =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        const int limit = combo->fontMetrics().averageCharWidth() * 40;
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_GE(field,
                      std::min(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), limit))
                << Name(combo).toStdString() << ": " << combo->itemText(i).toStdString();
    }
}

// Made as small as its layout lets it (a small or magnified screen does that), the window still
// shows the whole text of each short text box: a year, an hour, a day's name.
TEST_P(EveryWindow, ShortTextBoxesShowTheirTextWhenTheWindowIsSmallest) {
    window->resize(window->minimumSizeHint());
    QApplication::processEvents();
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || box->text().isEmpty() || box->text().size() > 10 ||
            qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        EXPECT_GE(TextWidth(box), box->fontMetrics().horizontalAdvance(box->text()))
            << Name(box).toStdString() << ": " << box->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, ::testing::ValuesIn(kEveryWindow),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zentavo::test
