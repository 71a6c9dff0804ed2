#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The game's help viewer: shows a help file (HTML, one anchor per context
// number, named "context-N") in a window of its own.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Opens the file at the given context. A missing or unreadable file is
    // reported in a message box and leaves the viewer closed.
    bool ShowContext(const QString& fileName, int context);
    // Opens the file at the section with this anchor; 目次 leads to the
    // contents as ever.
    bool ShowSection(const QString& fileName, const QString& anchor);

    // The window the manual was asked for from: the viewer stays above it
    // and usable while that window is modal.
    void SetOwnerWindow(QWidget* owner);

    // Back to the page shown before, and to the context first opened.
    void Back();
    void Home();

protected:
    void changeEvent(QEvent* e) override;

private:
    void SetTexts();

    QTextBrowser* Browser;
    QPushButton* HomeButton;
    QPushButton* BackButton;
    int HomeContext = 1;
};
