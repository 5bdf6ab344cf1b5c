#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;

struct frmChargeslipsettingControls {
    QLabel* imgBanner = nullptr;
    QLabel* lblHint = nullptr;
    QLineEdit* txtChargeslip = nullptr;
    QLabel* Label2 = nullptr;  // "Proceed", the window's button
};

// Sets the department's next charge-slip counter by hand. The window shows the stored
// counter; "Proceed" (or Enter) stores the typed number once it is accepted. Esc leaves
// the window without storing anything.
class frmChargeslipsetting : public FormWithControls<frmChargeslipsettingControls> {
    Q_OBJECT
public:
    // Stores the typed number, or tells why not; the window closes once it is stored.
    void proceed();
    // True when the laboratory's register knows "C" + text + "W".
    static bool Get_Refnum(const QString& strChargeSlip);

protected:
    void buildUi(QWidget* content) override;
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setProceedColour(bool purple);
    bool m_purple = false;
};
