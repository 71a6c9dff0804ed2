// Measures how long the help viewer takes to open the largest and deepest
// help files it still accepts, and the refusal of larger ones. Every figure
// should stay under one second on a quiet machine.
#include "platform/helpfile.h"
#include "platform/helpviewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// Repeats `unit` until the document is about `bytes` long.
QByteArray Filled(const QByteArray& head, const QByteArray& unit, const QByteArray& tail, qint64 bytes)
{
    QByteArray html = head;
    // The test counts the tail too, so the result stays within the limit unless head and tail
    // alone exceed it: with a 10-byte unit, no head or tail and a limit of 25, it stops at 20.
    while (html.size() + unit.size() + tail.size() <= bytes)
        html += unit;
    return html + tail;
}

// Puts the filler inside `depth` open elements, all of them closed again after it.
QByteArray Nested(const QByteArray& open, const QByteArray& close, int depth, qint64 bytes)
{
    // The 100 bytes taken off leave room for the html and body tags, 26 bytes in all. Should the
    // tags alone use up the size, the limit turns negative and the filler is empty.
    const QByteArray filler = Filled({}, "<p>ヘルプの本文です。</p>\n", {}, bytes - depth * (open.size() + close.size()) - 100);
    return "<html><body>" + open.repeated(depth) + filler + close.repeated(depth) + "</body></html>";
}

// Tables inside tables, `depth` deep, the innermost one holding the cells.
QByteArray NestedTables(int depth, int cells)
{
    const QByteArray row = "<tr><td>魏の武将</td><td>呉の武将</td><td>蜀の武将</td></tr>\n";
    // Each of the depth - 1 outer tables uses up one cell, and the rest is filled with rows of
    // three. Depth 3 with 11 cells gives 2 outer cells and (11 - 3 + 1) / 3 = 3 rows, 11 in all;
    // the division may leave the total up to two short, never over.
    return QByteArray("<table><tr><td>").repeated(depth - 1) + "<table>" + row.repeated((cells - depth + 1) / 3)
           + "</table>" + QByteArray("</td></tr></table>").repeated(depth - 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const qint64 cap = MaxHelpFileBytes - 1024;
    // Two levels are left for the html and body elements that Nested puts around its content. The
    // list case halves the depth, since each of its levels opens both a ul and an li.
    const int deep = MaxHelpNesting - 2;
    // "(refused)" in a name is only the expectation; the word printed at the end of a row comes
    // from what ReadHelpFile returned.
    const struct {
        const char* Name;
        QByteArray Html;
    } cases[] = {
        {"paragraphs, 1 MiB", Filled("<html><body>", "<p>ヘルプの本文です。武将と国の説明。</p>\n", "</body></html>", cap)},
        {"one long line, 1 MiB", Filled("<html><body>", "本文", "</body></html>", cap)},
        {"table cells, 1 MiB", Filled("<table>", "<tr><td>魏</td><td>呉</td><td>蜀</td></tr>\n", "</table>", cap)},
        {"divs at the nesting cap", Nested("<div>", "</div>", deep, cap)},
        {"lists at the nesting cap", Nested("<ul><li>", "</ul>", deep / 2, cap)},
        {"cells at the cap, tables nested at the cap", NestedTables(MaxHelpTableNesting, MaxHelpTableCells)},
        {"cells at the cap, then text to 1 MiB", NestedTables(1, MaxHelpTableCells) + Filled("", "<p>ヘルプの本文です。</p>\n", "", cap - 300'000)},
        {"cells at the cap in one row", "<table><tr>" + QByteArray("<td>魏</td>").repeated(MaxHelpTableCells) + "</table>"},
        {"words at the length cap, 1 MiB",
         Filled("<html><body><p>", QByteArray(MaxHelpWordLength, 'w') + ' ', "</p></body></html>", cap)},
        {"tagged words at the cap, 1 MiB",
         Filled("<html><body><p>", "<b>" + QByteArray(MaxHelpWordLength / 2, 'w') + "</b><i>" + QByteArray(MaxHelpWordLength / 2, 'w') + "</i> ", "</p></body></html>", cap)},
        {"pictures of /dev/zero", Filled("<html><body>", "<p>本文<img src=\"/dev/zero\"><link rel=stylesheet href=/dev/zero></p>\n", "</body></html>", 100'000)},
        {"1 MiB unbroken word (refused)", Filled("<html><body><p>", "w", "</p></body></html>", cap)},
        {"64 KiB unbroken word (refused)", Filled("<html><body><p>", "w", "</p></body></html>", 65'536)},
        {"200000 nested divs (refused)", QByteArray("<div>").repeated(200000)},
        {"6 MB (refused)", Filled("<html><body>", "<p>本文</p>\n", "</body></html>", 6'000'000)},
    };
    std::printf("%-40s %10s %10s\n", "help file", "bytes", "seconds");
    for (const auto& c : cases) {
        const QString name = dir.filePath(QStringLiteral("case.hlp"));
        QFile file(name);
        // A short write ends the run, as the figures would otherwise belong to a different
        // document. Truncate is needed because every case reuses the same file name.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(c.Html) != c.Html.size())
            return 1;
        // Closing flushes what QFile still buffers, so the reader finds the whole document.
        file.close();
        QElapsedTimer timer;
        // Started after the file is written: the figure covers reading and, for an accepted file,
        // building, showing and closing the viewer.
        timer.start();
        const bool accepted = ReadHelpFile(name).has_value();
        if (accepted) {
            HelpViewer viewer;
            viewer.ShowContext(name, 1);
            // Handles the events that showing the help has queued, so that work is part of the
            // time.
            QApplication::processEvents();
            viewer.close();
        }
        std::printf("%-40s %10lld %10.3f%s\n", c.Name, static_cast<long long>(c.Html.size()), timer.elapsed() / 1000.0,
                    accepted ? "" : "  refused");
    }
    std::printf("goal: every help file opens or is refused in under 1 s\n");
    return 0;
}
