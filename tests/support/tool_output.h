// Standard output of a command-line tool run on a file the test wrote (xmllint, pdfinfo,
// pdftotext); "failed" when it does not run to a clean end, so a check on the output fails too.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("failed");
    return QString::fromUtf8(process.readAllStandardOutput());
}
