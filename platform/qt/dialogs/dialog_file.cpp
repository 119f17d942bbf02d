// GetOpenFileNameA / GetSaveFileNameA on QFileDialog, with scripted answers for tests.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstring>
#include <deque>

#include "platform/qt/dialogs/dialog_paths.h"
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
        QString patterns = QString::fromLatin1(pairs[i + 1].c_str());
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << QString::fromLatin1(pairs[i].c_str()) + QStringLiteral(" (") + patterns + QLatin1Char(')');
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

// Where the dialog opens and which name it proposes.
void startPlace(const OPENFILENAMEA& request, QString* folder, QString* name) {
    QString proposed = qtplatform::nativePathOf(request.lpstrFile);
    QString fallback = request.lpstrInitialDir && request.lpstrInitialDir[0]
                           ? qtplatform::nativePathOf(request.lpstrInitialDir)
                           : (lastDirectory.isEmpty() ? QDir::homePath() : lastDirectory);
    int slash = static_cast<int>(proposed.lastIndexOf(QLatin1Char('/')));
    if (slash < 0) {
        *folder = existingFolder(fallback);
        *name = proposed;
    } else {
        *folder = existingFolder(slash == 0 ? QStringLiteral("/") : proposed.left(slash));
        *name = proposed.mid(slash + 1);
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
    if (slash > 0) lastDirectory = QString::fromLocal8Bit(path.left(slash));
    return TRUE;
}

BOOL askUser(OPENFILENAMEA* request, bool save, const QString& folder, const QString& name) {
    if (!QApplication::instance()) return FALSE;
    QFileDialog dialog(qtplatform::widgetOf(request->hwndOwner),
                       QString::fromLatin1(request->lpstrTitle ? request->lpstrTitle : (save ? "Save As" : "Open")),
                       folder);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && (request->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                        : QFileDialog::AnyFile);
    if (save && !(request->Flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = qtFilters(filterPairs(request->lpstrFilter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = request->nFilterIndex > 0 ? static_cast<int>(request->nFilterIndex) - 1 : 0;
        if (index < filters.size()) dialog.selectNameFilter(filters[index]);
    }
    if (request->lpstrDefExt && request->lpstrDefExt[0]) dialog.setDefaultSuffix(QString::fromLatin1(request->lpstrDefExt));
    if (!name.isEmpty()) dialog.selectFile(name);

    for (;;) {
        int result;
        {
            qtplatform::ModalLoopScope modal;
            result = dialog.exec();
        }
        if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
        QString chosen = dialog.selectedFiles().first();
        if (!save && (request->Flags & OFN_CREATEPROMPT) && !QFileInfo::exists(chosen)) {
            QMessageBox::StandardButton answer;
            {
                qtplatform::ModalLoopScope modal;
                answer = QMessageBox::question(&dialog, dialog.windowTitle(),
                                               chosen + QStringLiteral("\nThis file does not exist.\nCreate the file?"));
            }
            if (answer != QMessageBox::Yes) continue;  // back to the dialog, as its own prompt does
        }
        int filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
        if (filterIndex >= 0) request->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
        return returnPath(request, QDir::toNativeSeparators(chosen).toLocal8Bit());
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
                        folder.toLocal8Bit().toStdString(), name.toLocal8Bit().toStdString()});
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
