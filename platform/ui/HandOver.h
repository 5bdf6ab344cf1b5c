#pragma once

#include <QString>
#include <typeinfo>

#include "platform/ui/Form.h"

// Values one window hands to another cross as a typed struct: the receiving window
// implements HandOverTarget<ThatStruct>, and the opener calls handOverTo(name, values),
// which finds the window by its registered name. Money crosses as Money, dates as QDate.
template <class Values>
class HandOverTarget {
public:
    virtual ~HandOverTarget() = default;
    virtual void takeHandOver(const Values& values) = 0;
};

namespace handover_detail {
// The window registered as `name` (created on first use); nullptr after the registry's
// notice "This window is not available yet." when it is not part of the program yet.
QWidget* windowForHandOver(const QString& name);
// A registered window that does not take this kind of hand-over is a programming error:
// it is written to the program's log and the user gets the same notice.
void reportWrongTarget(const QString& name, const char* valuesType);
}  // namespace handover_detail

// Hands `values` to the window registered as `name` and returns it as a Form to show;
// nullptr when the window is not part of the program (the user has been told so).
template <class Values>
Form* handOverTo(const QString& name, const Values& values) {
    QWidget* window = handover_detail::windowForHandOver(name);
    if (!window) return nullptr;
    auto* target = dynamic_cast<HandOverTarget<Values>*>(window);
    auto* form = dynamic_cast<Form*>(window);
    if (!target || !form) {
        handover_detail::reportWrongTarget(name, typeid(Values).name());
        return nullptr;
    }
    target->takeHandOver(values);
    return form;
}
