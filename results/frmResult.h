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
    void onLoad() override;
    bool onQueryUnload() override;
};
