/*
 * Adds a menu item that refreshes the zone tables from a transition source, the system's by
 * default. While the refresh runs, the program's message sink is swapped for a wrapper. The
 * wrapper holds a wait cursor until the first box or the end of the refresh, then the original
 * sink is put back.
 */
#include "ui/main/refresh_tables_item.h"

#include "core/program.h"
#include "refresh/table_refresh.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace zentavo {

namespace {

// The wait cursor shows while the tables are fitted and goes before any box opens.
class CursorMessages : public Messages {
public:
    explicit CursorMessages(Messages& inner) : inner_(inner) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorMessages() override { RestoreCursor(); }
    void Inform(const QString& text) override {
        RestoreCursor();
        inner_.Inform(text);
    }
    bool Ask(const QString& text, Buttons buttons) override {
        RestoreCursor();
        return inner_.Ask(text, buttons);
    }

private:
    // The flag lets the cursor be restored only once, so the override-cursor stack stays balanced
    // when both a box and the destructor restore it.
    void RestoreCursor() {
        if (waiting_)
            QApplication::restoreOverrideCursor();
        waiting_ = false;
    }
    Messages& inner_;
    bool waiting_ = true;
};

} // namespace

QAction* AddRefreshTablesItem(QMenu* menu, Program& program, QWidget* owner,
                              std::shared_ptr<const TransitionSource> source) {
    if (!source)
        source = std::make_shared<SystemTransitionSource>();
    QAction* action = menu->addAction(QStringLiteral("&Refresh Tables from This Computer"));
    action->setObjectName(QStringLiteral("mnuRefreshTables"));
    QObject::connect(action, &QAction::triggered, owner, [&program, owner, source] {
        const MessageOwnerScope scope(*program.messages, owner);
        Messages* const messages = program.messages;
        CursorMessages cursorMessages(*messages);
        // The refresh reports through program.messages, so the wrapper must be in place before it
        // runs. When cursorMessages leaves scope at the end of the lambda, it removes the cursor
        // if no box did.
        program.messages = &cursorMessages;
        RefreshTablesFromSystem(program, *source);
        program.messages = messages;
    });
    return action;
}

} // namespace zentavo
