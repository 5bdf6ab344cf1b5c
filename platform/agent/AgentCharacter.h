#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/agent/CharacterFile.h"

class QLabel;
class AgentCharacter;

// The character's word balloon. Style bit 1 turns the balloon on for Speak; setting
// Visible to false hides a balloon that is showing.
class AgentBalloon {
public:
    int Style() const { return m_style; }
    void setStyle(int style);
    bool Visible() const;
    void setVisible(bool visible);
    QString text() const;

private:
    friend class AgentCharacter;
    explicit AgentBalloon(AgentCharacter* owner) : m_owner(owner) {}
    AgentCharacter* m_owner;
    int m_style = 0;
};

// An animated character: a small frameless window with the character's picture and a
// word balloon above it. Show, Hide, MoveTo, Play and Speak are requests queued on the
// character and carried out one after the other; the calls return at once.
class AgentCharacter : public QWidget {
    Q_OBJECT
public:
    explicit AgentCharacter(CharacterFile file);
    ~AgentCharacter() override;

    const QString& id() const { return m_file.id; }

    void Show();
    void Hide();
    void MoveTo(int x, int y);
    void Play(const QString& animation);
    void Speak(const QString& text);
    // Both end the request in progress and drop every queued one.
    void Stop();
    void StopAll();
    bool IdleOn = false;
    AgentBalloon& Balloon() { return m_balloon; }

    // Requests not finished yet, the one in progress included.
    int pendingRequests() const;
    // Finishes the request in progress and starts the next one (the request timer
    // calls it; tests step through a queue with it).
    void runNextRequest();
    // What the character is doing: the animation playing ("" at rest).
    QString currentAnimation() const { return m_animationName; }
    QWidget* balloonWindow() const;

Q_SIGNALS:
    void doubleClicked(const QString& characterId, Qt::MouseButton button,
                       Qt::KeyboardModifiers shift, const QPoint& position);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class AgentBalloon;
    struct Request {
        enum Kind { Show, Hide, Move, Play, Speak } kind;
        QPoint position;
        QString text;  // animation name or spoken text
    };
    void enqueue(Request request);
    void start(const Request& request);
    void finishCurrent();
    void showPicture(const QString& path);
    void nextFrame();
    void placeBalloon();

    CharacterFile m_file;
    AgentBalloon m_balloon;
    QLabel* m_picture = nullptr;
    QPointer<QLabel> m_balloonWindow;
    QList<Request> m_queue;
    bool m_busy = false;
    QTimer m_requestTimer;
    QTimer m_frameTimer;
    QString m_animationName;
    int m_frame = 0;
};
