#pragma once

#include "results/ResultWindow.h"

// The default result form, the result window of every site without a form of its own.
class frmResult_QLB : public ResultWindow {
    Q_OBJECT
public:
    frmResult_QLB();
};
