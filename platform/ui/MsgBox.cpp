/*
 * Every message box of the program passes through MsgBox, which puts in the program's title when
 * none was given. A hook kept in a function-local static can answer the call instead of the user.
 * Without a hook, realBox builds a QMessageBox over the active window from the style bits and
 * turns the button that was pressed back into a result code.
 */
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/ui/WindowFit.h"

namespace {

MsgBoxHook& hook() {
    static MsgBoxHook h;
    return h;
}

// A box is at least as wide as its title needs in the title bar, also for a short message.
void widenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(
        new QSpacerItem(titleBarWidth(&box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

int realBox(const MsgBoxCall& call) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(call.title);
    box.setText(call.prompt);
    // The icon part of the style: vbQuestion|vbYesNo|vbDefaultButton2 is 292, and 292 & 0x70 gives
    // 32, which shows the Question icon.
    switch (call.style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    struct Button {
        QMessageBox::StandardButton std;
        int result;
    };
    QList<Button> buttons;
    // The buttons part: 292 & 0x7 gives 4, so Yes and No are shown.
    switch (call.style & 0x7) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort},
                       {QMessageBox::Retry, vbRetry},
                       {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes},
                       {QMessageBox::No, vbNo},
                       {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
    }
    QMessageBox::StandardButtons all;
    for (const Button& b : buttons) all |= b.std;
    box.setStandardButtons(all);
    // vbDefaultButton2 makes the second button the default only when there are at least two; in
    // the example that is No.
    const int defaultIndex = (call.style & vbDefaultButton2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons.at(defaultIndex).std);
    widenForTitle(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Button& b : buttons)
        if (b.std == pressed) return b.result;
    // Closed with Esc or the title bar: the cancel-like answer.
    return buttons.size() == 1 ? vbOK : buttons.last().result;
}

}  // namespace

QString programTitle() { return QStringLiteral("PulmoDesk"); }

int MsgBox(const QString& prompt, int style, const QString& title) {
    MsgBoxCall call{prompt, style, title.isEmpty() ? programTitle() : title};
    // An empty hook tests false, so the real box is shown.
    return hook() ? hook()(call) : realBox(call);
}

void setMsgBoxHook(MsgBoxHook h) { hook() = std::move(h); }
