/*
 * Answers F1, Ctrl+Q and Esc for the main window and every window whose parent chain leads to it,
 * through one application-wide event filter. The filter object is a child of the main window, so
 * it is deleted with it and Qt then drops the filter. Keys in popups and in windows outside that
 * chain pass on untouched.
 */
#include "ui/msgbox/window_keys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace zentavo {

namespace {

class WindowKeys : public QObject {
public:
    WindowKeys(QWidget* mainWindow, std::function<void()> help, std::function<void()> quit)
        : QObject(mainWindow), main_(mainWindow), help_(std::move(help)), quit_(std::move(quit)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only widgets count, and the check uses the receiving widget's top-level window, so a key
        // pressed in any child field is judged by its window.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!Owned(window) || window->windowType() == Qt::Popup)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off so a key pressed on the keypad matches like its
        // main-keyboard twin.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
            help_();
            return true;
        }
        if (key->key() == Qt::Key_Q && mods == Qt::ControlModifier) {
            quit_();
            return true;
        }
        // Dialogs are left out and the key passes on (false), so QDialog's own Esc handling
        // rejects them.
        if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier && window != main_ &&
            !qobject_cast<QDialog*>(window)) {
            window->close();
            return true;
        }
        return false;
    }

private:
    // The main window, or a window whose owners lead to it.
    bool Owned(const QWidget* window) const {
        // Follows parentWidget links, which for a window lead to the window it was made with.
        for (const QWidget* w = window; w; w = w->parentWidget())
            if (w == main_)
                return true;
        return false;
    }

    QPointer<QWidget> main_;
    std::function<void()> help_;
    std::function<void()> quit_;
};

} // namespace

void AnswerKeysOfEveryWindow(QWidget* mainWindow, std::function<void()> help,
                             std::function<void()> quit) {
    // Without an application or a main window nothing is installed.
    if (qApp && mainWindow)
        new WindowKeys(mainWindow, std::move(help), std::move(quit));
}

} // namespace zentavo
