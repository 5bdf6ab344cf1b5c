/*
 * Shows an animated character as a frameless, always-on-top tool window, with its speech in a
 * separate tooltip-style balloon window. Show, Hide, MoveTo, Play and Speak each add a request to
 * a queue, and only one request runs at a time. Each running request starts the single-shot
 * m_requestTimer for its duration; the timeout calls runNextRequest, which first runs
 * finishCurrent to stop the frame timer, restore the rest picture and hide and clear the balloon.
 * AgentBalloon reads and drives the owner's balloon window.
 */
#include "platform/agent/AgentCharacter.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// How long each request holds the queue. A Speak of 10 characters holds it for 1200 + 60 × 10 =
// 1800 ms, while Hide holds it for 0 ms, so the next request starts on the timer's next turn.
constexpr int kShowMs = 300;
constexpr int kMoveMs = 600;
constexpr int kSpeakBaseMs = 1200;
constexpr int kSpeakPerCharMs = 60;

// An SVG is drawn over the whole requested size on a transparent background; other formats are
// scaled to fit inside the size with their aspect ratio kept, so they can come out smaller.
QPixmap renderPicture(const QString& path, const QSize& size) {
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        return pixmap;
    }
    return QPixmap(path).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void AgentBalloon::setStyle(int style) { m_style = style; }

bool AgentBalloon::Visible() const {
    return m_owner->m_balloonWindow && m_owner->m_balloonWindow->isVisible();
}

// Showing a balloon that has no text hides it instead, and placeBalloon shows it only while the
// character itself is visible.
void AgentBalloon::setVisible(bool visible) {
    if (!m_owner->m_balloonWindow) return;
    if (visible && !m_owner->m_balloonWindow->text().isEmpty())
        m_owner->placeBalloon();
    else
        m_owner->m_balloonWindow->hide();
}

QString AgentBalloon::text() const {
    return m_owner->m_balloonWindow ? m_owner->m_balloonWindow->text() : QString();
}

AgentCharacter::AgentCharacter(CharacterFile file)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      m_file(std::move(file)),
      m_balloon(this) {
    // The character is clicked and double-clicked but never takes the keyboard from the
    // program's windows, nor does a window manager hand it the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(m_file.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    layout->addWidget(m_picture);
    setFixedSize(m_file.size);
    showPicture(m_file.rest);

    // The balloon is a top-level window with no parent, so the destructor deletes it.
    m_balloonWindow =
        new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                Qt::WindowDoesNotAcceptFocus);
    m_balloonWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    m_balloonWindow->setAttribute(Qt::WA_QuitOnClose, false);
    m_balloonWindow->setWordWrap(true);
    m_balloonWindow->setMaximumWidth(260);
    m_balloonWindow->setMargin(8);
    m_balloonWindow->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFFE1; color: black; border: 1px solid #404040; "
                       "border-radius: 8px; "
                       "font: 10pt 'Sans Serif'; }"));

    // Only the request timer is single-shot; the frame timer repeats until finishCurrent stops it.
    m_requestTimer.setSingleShot(true);
    connect(&m_requestTimer, &QTimer::timeout, this, &AgentCharacter::runNextRequest);
    connect(&m_frameTimer, &QTimer::timeout, this, &AgentCharacter::nextFrame);
}

AgentCharacter::~AgentCharacter() { delete m_balloonWindow; }

QWidget* AgentCharacter::balloonWindow() const { return m_balloonWindow; }

void AgentCharacter::Show() { enqueue({Request::Show, {}, {}}); }
void AgentCharacter::Hide() { enqueue({Request::Hide, {}, {}}); }
void AgentCharacter::MoveTo(int x, int y) { enqueue({Request::Move, QPoint(x, y), {}}); }
void AgentCharacter::Play(const QString& animation) { enqueue({Request::Play, {}, animation}); }
void AgentCharacter::Speak(const QString& text) { enqueue({Request::Speak, {}, text}); }

void AgentCharacter::Stop() {
    m_queue.clear();
    m_requestTimer.stop();
    finishCurrent();
}

void AgentCharacter::StopAll() { Stop(); }

int AgentCharacter::pendingRequests() const {
    // Counts the requests still waiting plus the one running, if any.
    return static_cast<int>(m_queue.size()) + (m_busy ? 1 : 0);
}

void AgentCharacter::enqueue(Request request) {
    m_queue.append(std::move(request));
    // When a request is already running, this one waits for the request timer's timeout.
    if (!m_busy) runNextRequest();
}

void AgentCharacter::runNextRequest() {
    // Stopping the timer here keeps an early call from being followed by a stale timeout.
    m_requestTimer.stop();
    // The previous request is ended first, so a spoken balloon lasts only for its Speak's
    // duration.
    finishCurrent();
    if (m_queue.isEmpty()) return;
    const Request request = m_queue.takeFirst();
    m_busy = true;
    start(request);
}

void AgentCharacter::start(const Request& request) {
    int durationMs = 0;
    switch (request.kind) {
        case Request::Show:
            show();
            raise();
            durationMs = kShowMs;
            break;
        case Request::Hide:
            hide();
            break;
        case Request::Move:
            move(request.position);
            durationMs = kMoveMs;
            break;
        case Request::Play: {
            const CharacterAnimation* animation = m_file.animation(request.text);
            // An unknown animation is logged and takes 0 ms, so the queue simply moves on.
            if (!animation) {
                qWarning().noquote()
                    << "Agent character" << id() << "has no animation" << request.text;
                break;
            }
            m_animationName = request.text;
            m_frame = 0;
            showPicture(animation->frames.first());
            m_frameTimer.start(animation->frameMs);
            durationMs = animation->durationMs();
            break;
        }
        case Request::Speak:
            m_balloonWindow->setText(request.text);
            m_balloonWindow->adjustSize();
            // The balloon is placed only when the style's lowest bit is set; otherwise the text is
            // stored but not shown.
            if (m_balloon.Style() & 1) placeBalloon();
            durationMs = kSpeakBaseMs + kSpeakPerCharMs * static_cast<int>(request.text.size());
            break;
    }
    m_requestTimer.start(durationMs);
}

void AgentCharacter::finishCurrent() {
    // Without this check, Stop on an idle character would reset the picture and the balloon.
    if (!m_busy) return;
    m_busy = false;
    m_frameTimer.stop();
    if (!m_animationName.isEmpty()) {
        m_animationName.clear();
        showPicture(m_file.rest);
    }
    if (m_balloonWindow) {
        m_balloonWindow->hide();
        m_balloonWindow->clear();
    }
}

// Steps the animation one frame, wrapping round: with 4 frames the pictures go 0, 1, 2, 3, 0.
void AgentCharacter::nextFrame() {
    const CharacterAnimation* animation = m_file.animation(m_animationName);
    if (!animation) return;
    m_frame = (m_frame + 1) % static_cast<int>(animation->frames.size());
    showPicture(animation->frames.at(m_frame));
}

void AgentCharacter::showPicture(const QString& path) {
    const QPixmap picture = renderPicture(path, m_file.size);
    m_picture->setPixmap(picture);
    // The window takes the picture's outline, so the character stands on the screen
    // without a box around it (no compositing needed).
    setMask(picture.mask());
}

// Puts the balloon 4 px above the character's top-left corner. When that would go above the top of
// the screen, it goes 4 px below the character instead: a 60 px balloon on a character at y 100
// goes to y 36, while a 120 px balloon would land at y -24 and so goes below.
void AgentCharacter::placeBalloon() {
    if (!m_balloonWindow || !isVisible()) return;
    raise();
    m_balloonWindow->adjustSize();
    const QPoint topLeft = frameGeometry().topLeft();
    int y = topLeft.y() - m_balloonWindow->height() - 4;
    if (y < 0) y = frameGeometry().bottom() + 4;  // no room above: below the character
    m_balloonWindow->move(topLeft.x(), y);
    m_balloonWindow->show();
    m_balloonWindow->raise();
}

// Reports which button was double-clicked, with the modifiers and the position inside the
// character.
void AgentCharacter::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT doubleClicked(id(), event->button(), event->modifiers(), event->position().toPoint());
}

// A balloon that is showing follows the character when it moves.
void AgentCharacter::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_balloonWindow && m_balloonWindow->isVisible()) placeBalloon();
}

// Hiding the character also hides its balloon window.
void AgentCharacter::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_balloonWindow) m_balloonWindow->hide();
}
