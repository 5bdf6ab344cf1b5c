#pragma once

#include <QTimer>

#include "platform/ui/Form.h"

// The splash window, shown while the main window loads. After one second it asks, at a
// hospital with surcharges, whether today is a holiday, and closes.
class frmshow : public Form {
    Q_OBJECT
public:
    frmshow();
    QTimer* Timer1() { return &m_timer; }

public Q_SLOTS:
    void Timer1_Timer();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    void onUnload() override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
};
