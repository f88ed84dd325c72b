#pragma once

// The app's QML modules, linked in statically. An executable that links the modules' plugin libraries (the
// kelvaro executable does, through its CMakeLists.txt) has each plugin registered by the object that library
// brings, and must not include this: a plugin imported twice is registered twice. A new module adds its line here.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelvaro_UIComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_UICorePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LoginPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MySchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TradesPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_RosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderRosterPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderSchedulePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ShiftEditorPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ApprovalDetailsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OlderApprovalsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_LibraryPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TimeOffPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_TaskListsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ReportsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_StoreLogsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_PayPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ToDosPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_OffersPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_EventsPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_WebPagePlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_MessagesPlugin)
Q_IMPORT_QML_PLUGIN(Kelvaro_ContactsPlugin)
