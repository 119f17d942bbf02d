// GetOpenFileNameA / GetSaveFileNameA on QFileDialog, with scripted answers for tests.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstring>
#include <deque>

#include "platform/qt/dialogs/dialog_paths.h"
#include "platform/qt/text_encoding.h"
#include "platform/qt/windows/window_handles.h"
#include "platform/testing_dialogs.h"

namespace {
bool hookEnabled = false;
std::deque<testing_hooks::FileDialogAnswer> scripted;
std::vector<testing_hooks::RecordedFileDialog> recorded;
QString lastDirectory;  // where the last dialog ended, for proposals without a folder

// The filter list: NUL-ended description and pattern pairs, ended by an empty string.
std::vector<std::string> filterPairs(LPCSTR filter) {
    std::vector<std::string> parts;
    for (const char* p = filter; p && *p; p += std::strlen(p) + 1) parts.emplace_back(p);
    if (parts.size() % 2) parts.pop_back();
    return parts;
}

// "Quorvant Files (*.qvt)" with "*.qvt" -> "Quorvant Files (*.qvt) (*.qvt)": Qt reads the
// patterns from the last parentheses. "*.*" means every file, as "*" does for Qt.
QStringList qtFilters(const std::vector<std::string>& pairs) {
    QStringList filters;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        QString patterns = qtplatform::fromProgramText(pairs[i + 1].c_str());
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << qtplatform::fromProgramText(pairs[i].c_str()) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QString existingFolder(QString folder) {
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        QString up = QFileInfo(folder).path();
        if (up == folder) break;
        folder = up;
    }
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// Where the dialog opens and which name it proposes. A proposal in a folder that does not exist
// yet (C:\Quorvant\Graph1.qvt on a fresh home) opens in the nearest folder that does and keeps
// the rest of the path in the name (Quorvant/Graph1.qvt), so accepting it returns the proposed
// path itself; saving there creates the missing folder.
void startPlace(const OPENFILENAMEA& request, QString* folder, QString* name) {
    QString proposed = qtplatform::nativePathOf(request.lpstrFile);
    QString fallback = request.lpstrInitialDir && request.lpstrInitialDir[0]
                           ? qtplatform::nativePathOf(request.lpstrInitialDir)
                           : (lastDirectory.isEmpty() ? QDir::homePath() : lastDirectory);
    int slash = static_cast<int>(proposed.lastIndexOf(QLatin1Char('/')));
    if (slash < 0) {
        *folder = existingFolder(fallback);
        *name = proposed;
        return;
    }
    QString wanted = slash == 0 ? QStringLiteral("/") : proposed.left(slash);
    *folder = existingFolder(wanted);
    *name = proposed.mid(slash + 1);
    QString prefix = folder->endsWith(QLatin1Char('/')) ? *folder : *folder + QLatin1Char('/');
    if (*folder != wanted && wanted.startsWith(prefix)) {
        *name = wanted.mid(prefix.size()) + QLatin1Char('/') + *name;
    }
}

BOOL returnPath(OPENFILENAMEA* request, const QByteArray& path) {
    if (static_cast<DWORD>(path.size()) + 1 > request->nMaxFile) return FALSE;
    std::memcpy(request->lpstrFile, path.constData(), static_cast<size_t>(path.size()));
    request->lpstrFile[path.size()] = '\0';
    int slash = static_cast<int>(path.lastIndexOf('/'));
    int dot = static_cast<int>(path.lastIndexOf('.'));
    request->nFileOffset = static_cast<WORD>(slash + 1);
    request->nFileExtension = static_cast<WORD>(dot > slash ? dot + 1 : path.size());
    if (request->lpstrFileTitle && request->nMaxFileTitle > 0) {
        QByteArray title = path.mid(slash + 1).left(static_cast<int>(request->nMaxFileTitle) - 1);
        std::memcpy(request->lpstrFileTitle, title.constData(), static_cast<size_t>(title.size()));
        request->lpstrFileTitle[title.size()] = '\0';
    }
    if (slash > 0) lastDirectory = qtplatform::fromProgramText(path.left(slash));
    return TRUE;
}

// The type chosen in the list, by its place (0-based); -1 when none is. With
// HideNameFilterDetails Qt may answer the description without its patterns.
int chosenFilterIndex(const QFileDialog& dialog, const QStringList& filters) {
    const QString chosen = dialog.selectedNameFilter();
    for (int i = 0; i < filters.size(); ++i) {
        if (filters[i] == chosen || filters[i].startsWith(chosen + QStringLiteral(" ("))) return i;
    }
    return -1;
}

// The extension of a type whose first pattern names one ("*.svg" gives "svg"); empty for "*.*".
QString extensionOfPattern(const std::string& patterns) {
    QString first = qtplatform::fromProgramText(patterns.c_str()).section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QStringLiteral("*."))) return QString();
    QString extension = first.mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))) {
        return QString();
    }
    return extension;
}

// The name typed gets an extension when it has none: that of the type chosen in the list, or
// the default one when the type names none ("All Files"); on opening, a file that exists under
// the name as typed is taken as it is.
QString withDefaultExtension(const QString& chosen, const OPENFILENAMEA& request, bool save,
                             const QString& typeExtension) {
    if (!request.lpstrDefExt || !request.lpstrDefExt[0]) return chosen;
    if (QFileInfo(chosen).fileName().contains(QLatin1Char('.'))) return chosen;
    if (!save && QFileInfo(chosen).isFile()) return chosen;
    const QString extension =
        typeExtension.isEmpty() ? qtplatform::fromProgramText(request.lpstrDefExt) : typeExtension;
    return chosen + QLatin1Char('.') + extension;
}

// A question over the dialog; true for Yes. Enter gives the answer named.
bool confirm(QFileDialog& dialog, const QString& text, QMessageBox::StandardButton enterAnswer) {
    qtplatform::ModalLoopScope modal;
    return QMessageBox::question(&dialog, dialog.windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                 enterAnswer) == QMessageBox::Yes;
}

// The prompts the flags ask for, on the name with its extension: No goes back to the dialog.
bool acceptedAfterPrompts(QFileDialog& dialog, const QString& chosen, DWORD flags, bool save) {
    const QString shown = QDir::toNativeSeparators(chosen);
    if (save && (flags & OFN_OVERWRITEPROMPT) && QFileInfo::exists(chosen)) {
        // Replacing loses the old file: Enter keeps it.
        return confirm(dialog, shown + QStringLiteral(" already exists.\nDo you want to replace it?"), QMessageBox::No);
    }
    if (!save && (flags & OFN_CREATEPROMPT) && !QFileInfo::exists(chosen)) {
        // A new name was typed on purpose: Enter takes it.
        return confirm(dialog, shown + QStringLiteral("\nThis file does not exist.\nCreate the file?"), QMessageBox::Yes);
    }
    return true;
}

BOOL askUser(OPENFILENAMEA* request, bool save, const QString& folder, const QString& name) {
    if (!QApplication::instance()) return FALSE;
    QFileDialog dialog(qtplatform::widgetOf(request->hwndOwner),
                       qtplatform::fromProgramText(request->lpstrTitle ? request->lpstrTitle : (save ? "Save As" : "Open")),
                       folder);
    // Qt's own dialog on every desktop, which accepts a name in a folder still to be made; a
    // desktop's dialog may not. The extension and the questions are ours, so the question
    // about replacing a file is asked of the name with its extension.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The list shows each description as the program wrote it, not its patterns a second time.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (request->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                        : QFileDialog::AnyFile);
    QStringList filters = qtFilters(filterPairs(request->lpstrFilter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = request->nFilterIndex > 0 ? static_cast<int>(request->nFilterIndex) - 1 : 0;
        if (index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    if (!name.isEmpty()) dialog.selectFile(name);

    for (;;) {
        int result;
        {
            qtplatform::ModalLoopScope modal;
            result = dialog.exec();
        }
        if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
        const int filterIndex = chosenFilterIndex(dialog, filters);
        const std::vector<std::string> pairs = filterPairs(request->lpstrFilter);
        const QString typeExtension =
            filterIndex >= 0 ? extensionOfPattern(pairs[static_cast<size_t>(filterIndex) * 2 + 1]) : QString();
        QString chosen = withDefaultExtension(dialog.selectedFiles().first(), *request, save, typeExtension);
        if (!acceptedAfterPrompts(dialog, chosen, request->Flags, save)) continue;
        if (filterIndex >= 0) request->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
        return returnPath(request, qtplatform::toProgramText(QDir::toNativeSeparators(chosen)));
    }
}

BOOL runFileDialog(OPENFILENAMEA* request, bool save) {
    if (!request || !request->lpstrFile || request->nMaxFile == 0) return FALSE;
    request->lpstrFile[request->nMaxFile - 1] = '\0';  // a proposal is read within its buffer only
    QString folder, name;
    startPlace(*request, &folder, &name);
    if (!hookEnabled) return askUser(request, save, folder, name);

    recorded.push_back({request->hwndOwner, save, request->lpstrTitle ? request->lpstrTitle : "",
                        request->lpstrFile, request->Flags, filterPairs(request->lpstrFilter),
                        request->nFilterIndex, request->lpstrDefExt ? request->lpstrDefExt : "",
                        qtplatform::toProgramText(folder).toStdString(), qtplatform::toProgramText(name).toStdString()});
    if (scripted.empty()) return FALSE;
    testing_hooks::FileDialogAnswer answer = scripted.front();
    scripted.pop_front();
    if (answer.cancel) return FALSE;
    return returnPath(request, QByteArray(answer.path.c_str()));
}
}  // namespace

namespace testing_hooks {
void enableFileDialogHook(bool on) { hookEnabled = on; }
void scriptFileDialog(const std::vector<FileDialogAnswer>& answers) {
    scripted.assign(answers.begin(), answers.end());
}
const std::vector<RecordedFileDialog>& recordedFileDialogs() { return recorded; }
void clearRecordedFileDialogs() { recorded.clear(); }
}  // namespace testing_hooks

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA dialog) { return runFileDialog(dialog, false); }
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA dialog) { return runFileDialog(dialog, true); }
