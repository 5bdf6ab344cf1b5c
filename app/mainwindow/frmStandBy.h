#pragma once

#include "app/platform/ui/Form.h"

class QPushButton;

// The lock screen: blocks the program until a user logs in again through a fresh user
// component. A different user who unlocks works from then on under a log-in record of
// their own.
class frmStandBy : public Form {
    Q_OBJECT
public:
    frmStandBy();
    QPushButton* cmdOK() { ensureLoaded(); return m_cmdOK; }

    void unlock();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;

private:
    QPushButton* m_cmdOK = nullptr;
    bool m_unlocked = false;
};
