#pragma once

#include <QMainWindow>

// The main window: the hub every command starts from.
class frmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    void load();
    void showModeless();
    // Closes the window as its close button does: the run's log-in record is closed.
    bool unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    bool m_loaded = false;
};
