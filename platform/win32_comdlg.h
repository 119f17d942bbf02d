// Common dialogs part of the layer: file dialogs, the print dialog and print jobs.
#pragma once

#include "platform/win32_types.h"
#include "platform/win32_user.h"

typedef HANDLE HGLOBAL;
typedef UINT_PTR(CALLBACK* LPPRINTHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPSETUPHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef UINT_PTR(CALLBACK* LPOFNHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- Print dialog ------------------------------------------------------------------------
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
typedef PRINTDLGA* LPPRINTDLGA;

// The modal print dialog (a CUPS printer, or print to a PDF file), owned by hwndOwner. With
// PD_RETURNDC, hDC receives the printer's device context (free it with DeleteDC); the driver
// makes the copies, so nCopies comes back 1. PD_NOPAGENUMS / PD_NOSELECTION leave out page
// ranges / selection. FALSE when the user cancels.
BOOL WINAPI PrintDlgA(LPPRINTDLGA dialog);

// ---- Print jobs --------------------------------------------------------------------------
#define SP_ERROR (-1)

struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;  // a file to print into (a PDF), or null for the printer chosen
    LPCSTR lpszDatatype;
    DWORD fwType;
};

// Starts the document on a printer DC (the job is named lpszDocName); > 0 on success, else SP_ERROR.
int WINAPI StartDocA(HDC dc, const DOCINFOA* document);
// The first page is open once the document starts; StartPage after EndPage opens a new sheet.
int WINAPI StartPage(HDC dc);
int WINAPI EndPage(HDC dc);
// Finishes the document: the job goes to the printer or the file is written.
int WINAPI EndDoc(HDC dc);
// Cancels the document instead of finishing it: nothing is sent to the printer, and a PDF file
// being printed into is removed. > 0 on success, SP_ERROR when no document was started.
int WINAPI AbortDoc(HDC dc);
// Frees a printer DC with its printer, or any other DC of the layer.
BOOL WINAPI DeleteDC(HDC dc);

// ---- File dialogs ------------------------------------------------------------------------
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of description and pattern, each NUL-ended, then an empty string
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1-based; 0 takes the first pair
    LPSTR lpstrFile;     // in: the proposed name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;

// Modal file dialogs. The proposed name may be a drive path: C:\dir\name.qvt stands for
// $HOME/dir/name.qvt; the chosen path comes back native (/home/user/dir/name.qvt), with the
// default extension added when the typed name has none. OFN_CREATEPROMPT asks before a name
// that does not exist is accepted; OFN_OVERWRITEPROMPT asks before an existing file is chosen
// for saving. FALSE when the user cancels or the path does not fit nMaxFile.
BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA dialog);
BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA dialog);
