#pragma once

#include "results/ResultWindow.h"

// The generic result form: the result window with the generic blood gas profile of the
// client site. It asks before closing with an interpretation not saved, and takes the
// text chosen in the interpretation picker.
class frmResult : public ResultWindow {
    Q_OBJECT
public:
    frmResult();
    // "Interpretations": the chosen stock text replaces the interpretation.
    void chooseInterpretation();

protected:
    void buildUi(QWidget* content) override;
    // Six measured values beside their normal ranges, oxygenation and temperature.
    QWidget* entryPage(QWidget* parent) override;
    // The interpretation box takes the focus whenever the window becomes active and the box
    // is in view.
    void changeEvent(QEvent* event) override;
    void onLoad() override;
    bool onQueryUnload() override;
};
