#include "ui/msgbox/window_rules.h"

#include "core/labelled_name.h"
#include "core/placement.h"
#include "options/readable_colour.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

#include <utility>

namespace zentavo {

namespace {

// Ends a local event loop when the watched window hides.
class HideWatch : public QObject {
public:
    HideWatch(QWidget* window, QEventLoop& loop) : window_(window), loop_(loop) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A minimised window gets a hide event too, but stays shown.
        if (event->type() == QEvent::Hide && window_->isHidden())
            loop_.quit();
        return false;
    }

private:
    QWidget* window_;
    QEventLoop& loop_;
};

// While it lives, a window about to be shown (first shown, or shown again after a hide)
// becomes application modal before it reaches the screen: its show event comes before the
// window system maps it, the last moment at which the modality can still be set.
class ModalOnShow : public QObject {
public:
    ModalOnShow() { QCoreApplication::instance()->installEventFilter(this); }

    // The windows made modal here, to be given back their own modality when they close.
    QList<QPointer<QWidget>> made;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowType() == Qt::Window &&
            widget->windowModality() == Qt::NonModal) {
            widget->setWindowModality(Qt::ApplicationModal);
            made.append(widget);
        }
        return false;
    }
};

} // namespace

void PlaceOnScreen(QWidget* window, QPoint savedTopLeft) {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    // A window's position is its frame's. Before the window manager has framed the window the
    // frame is not known: room is kept for a usual one.
    QSize frame = window->frameGeometry().size();
    if (frame == window->size() && !(window->windowFlags() & Qt::FramelessWindowHint)) {
        const int edge = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        frame += QSize(2 * edge, title + 2 * edge);
    }
    window->move(KeepOnScreens(QRect(savedTopLeft, frame), areas).topLeft());
}

void FitComboToItems(QComboBox* combo, int maxChars) {
    const QFontMetrics metrics(combo->font());
    const int limit = metrics.averageCharWidth() * maxChars;
    int widest = 0;
    QStringList cut;
    for (int i = 0; i < combo->count(); ++i) {
        const int width = metrics.horizontalAdvance(combo->itemText(i));
        widest = std::max(widest, std::min(width, limit));
        if (width > limit)
            cut.append(combo->itemText(i));
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QSize box = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                       QSize(widest, metrics.height()), combo);
    combo->setMinimumWidth(box.width());
    combo->setToolTip(cut.join(QLatin1Char('\n')));
}

QString FitLabelledName(const QFontMetrics& metrics, int width, const QString& text) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // A place name holds no dash between blanks; a label may: the place follows the last.
    const qsizetype cut = text.lastIndexOf(kLabelSeparator);
    if (cut < 0)
        return metrics.elidedText(text, Qt::ElideRight, width);
    const QString place = text.mid(cut + kLabelSeparator.size());
    const int room = width - metrics.horizontalAdvance(kLabelSeparator + place);
    const QString ellipsis(QChar(0x2026));
    if (room < metrics.horizontalAdvance(ellipsis))
        return metrics.elidedText(place, Qt::ElideRight, width);
    return metrics.elidedText(text.left(cut), Qt::ElideRight, room) + kLabelSeparator + place;
}

void FitBoxToText(QLineEdit* box, const QString& widest) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    constexpr int kInnerMargin = 2; // the line edit's own space on each side of its text
    const int text = box->fontMetrics().horizontalAdvance(widest) + margins.left() +
                     margins.right() + 2 * kInnerMargin;
    const QSize size = box->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(text, box->fontMetrics().height()), box);
    box->setMinimumWidth(size.width());
}

QWidget* OpenOwnedWindow(QWidget* parent, const QString& name,
                         const std::function<QWidget*()>& make) {
    QWidget* window =
        parent ? parent->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = make();
        if (QWidget* owner = parent ? parent->window() : nullptr) {
            const QRect screen = owner->screen()->availableGeometry();
            window->move(
                KeepOnScreen(CenterOver(owner->frameGeometry(), window->frameGeometry().size()),
                             screen)
                    .topLeft());
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void SetCaptionColour(QWidget* widget, const QColor& wanted) {
    const QColor colour = ReadableColour(wanted, widget->palette().color(widget->backgroundRole()));
    widget->setStyleSheet(
        QStringLiteral("%1 { color: %2; }")
            .arg(QLatin1String(widget->metaObject()->className()), colour.name()));
}

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

int StepAside::Exec(QDialog& dialog) {
    for (;;) {
        const int answer = dialog.QDialog::exec();
        const std::function<QWidget*()> show = std::exchange(pending_, nullptr);
        if (!show)
            return answer;
        QPointer<QWidget> window;
        QList<QPointer<QWidget>> madeModal;
        {
            ModalOnShow modal;
            window = show();
            madeModal = std::move(modal.made);
        }
        const auto restore = [&madeModal] {
            for (QWidget* made : madeModal)
                if (made)
                    made->setWindowModality(Qt::NonModal);
        };
        if (!window || !window->isVisible()) {
            restore();
            continue;
        }
        if (window->windowModality() == Qt::NonModal) {
            // It was on screen already, so it could not be made modal as it appeared: shown
            // again, modal. A window hidden again before the window manager has framed it
            // comes back unframed and at its natural size, which is why this is not done to
            // a window that has just been shown.
            window->hide();
            window->setWindowModality(Qt::ApplicationModal);
            madeModal.append(window);
            window = show();
            if (!window || !window->isVisible()) {
                restore();
                continue;
            }
        }
        QEventLoop loop;
        HideWatch watch(window, loop);
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        restore();
    }
}

void StepAside::For(QDialog& dialog, std::function<QWidget*()> show) {
    pending_ = std::move(show);
    dialog.hide(); // ends the dialog's loop; Exec shows the window, then the dialog again
}

} // namespace zentavo
