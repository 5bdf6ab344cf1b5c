#include "platform/components/Secrets.h"

#include <sodium.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <QLineEdit>

namespace {

template <typename Text>
void wipeBuffer(Text& text) {
    // A buffer this text alone holds, from its first character to the end of the allocation.
    auto& data = text.data_ptr();
    const qsizetype room = text.capacity() - data.freeSpaceAtBegin();
    if (text.isDetached() && room > 0)
        sodium_memzero(const_cast<void*>(static_cast<const void*>(data.data())),
                       static_cast<size_t>(room) * sizeof(*data.data()));
    text = Text();
}

}  // namespace

void wipeSecret(QString& text) { wipeBuffer(text); }

void wipeSecret(QByteArray& bytes) { wipeBuffer(bytes); }

TypedSecret::TypedSecret(QLineEdit* box) : m_text(box->text()) {
    // The box lets go of the buffer it shares with m_text and drops its undo steps.
    box->setText(QString());
}

void keepProcessMemoryPrivate() {
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}
