#pragma once

#include "platform/ui/Form.h"

class QPushButton;

struct frmStandByControls {
    QPushButton* cmdOK = nullptr;
};

// The lock screen: blocks the program until a user logs in again through a fresh user
// component. A different user who unlocks works from then on under a log-in record of
// their own.
class frmStandBy : public FormWithControls<frmStandByControls> {
    Q_OBJECT
public:
    frmStandBy();

    void unlock();

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool onQueryUnload() override;

private:
    bool m_unlocked = false;
};
