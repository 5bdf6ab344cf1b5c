/*
 * Hooks every modal Form opening to record its class name and run that class's registered handler,
 * unhooking on destruction.
 */
#include "tests/support/ModalScript.h"

ModalScript::ModalScript() {
    Form::setModalHook([this](Form& form) {
        const QString name = QString::fromLatin1(form.metaObject()->className());
        m_opened << name;
        const auto it = m_handlers.constFind(name);
        if (it != m_handlers.constEnd()) it.value()(form);
    });
}

ModalScript::~ModalScript() { Form::setModalHook({}); }
