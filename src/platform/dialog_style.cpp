/*
 * Gives a dialog a fixed grey palette with black text and installs an event filter on it. On each
 * Show the filter takes every radio button it has not seen before, connecting a toggled handler
 * and handling the current check. Both paths leave Tab focus only on the checked member of the
 * button's exclusive group. A dynamic property marks taken buttons, so repeated shows add no
 * second connection, and buttons added after a show are taken at the next one.
 */
#include "platform/dialog_style.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPalette>
#include <QRadioButton>
#include <QWidget>

namespace ledgerly {

namespace {

// The buttons a radio button is exclusive with, itself included.
QList<QAbstractButton*> groupOf(QAbstractButton* button) {
    // An explicit QButtonGroup decides the group outright.
    if (QButtonGroup* group = button->group()) {
        return group->buttons();
    }
    QList<QAbstractButton*> out;
    // A non-exclusive or parentless button is a group of one.
    if (!button->autoExclusive() || button->parentWidget() == nullptr) {
        return {button};
    }
    // Auto-exclusive checkable siblings under the same parent form the group, as Qt groups
    // auto-exclusive buttons.
    for (QAbstractButton* b :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (b->autoExclusive() && b->isCheckable()) {
            out.push_back(b);
        }
    }
    return out;
}

// Tab reaches the group on `checked` alone.
void makeTabStop(QAbstractButton* checked) {
    for (QAbstractButton* b : groupOf(checked)) {
        const Qt::FocusPolicy policy = b->focusPolicy();
        // Only the TabFocus bit changes, so an unchecked StrongFocus button keeps click focus but
        // is skipped by Tab.
        b->setFocusPolicy(b == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// Takes the dialog's radio buttons when it is shown: each checked one becomes its group's tab
// stop, and so does every button checked later.
class RadioTabStops : public QObject {
public:
    // Parented to the dialog, so the filter is deleted together with it.
    explicit RadioTabStops(QWidget* dialog) : QObject(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
                if (radio->property(kTaken).toBool()) {
                    continue;
                }
                radio->setProperty(kTaken, true);
                connect(radio, &QAbstractButton::toggled, this, [radio](bool on) {
                    if (on) {
                        makeTabStop(radio);
                    }
                });
                if (radio->isChecked()) {
                    makeTabStop(radio);
                }
            }
        }
        // Returns false so the Show event still reaches the dialog.
        return false;
    }

private:
    static constexpr const char* kTaken = "ledgerlyTabStop";
};

}  // namespace

void applyDialogStyle(QWidget& dialog) {
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
    dialog.installEventFilter(new RadioTabStops(&dialog));
}

}  // namespace ledgerly
