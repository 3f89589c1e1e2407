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

} // namespace zentavo::test
