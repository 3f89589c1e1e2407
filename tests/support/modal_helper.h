// Answers a modal dialog from inside its own event loop.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace zentavo::test {

// Runs the action on the modal dialog that is open once the event loop turns, then closes
// it if the action left it open, so that a failing check never leaves a test waiting.
inline void WhenModal(std::function<void(QDialog*)> action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog is open";
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Runs the action once the window that find() looks for is open: tried at each turn of the
// event loop, as a window may open only after the loop that ran the caller has returned; a
// window that is not open after many turns fails the test.
inline void WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget*)> action,
                     int turns = 200) {
    QTimer::singleShot(0, [find, action, turns] {
        if (QWidget* window = find())
            action(window);
        else if (turns > 0)
            WhenOpen(find, action, turns - 1);
        else
            ADD_FAILURE() << "the window did not open";
    });
}

// The shown top-level window of that objectName, or null.
inline QWidget* OpenWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

} // namespace zentavo::test
