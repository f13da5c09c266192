#pragma once
// What the device buttons of the network view do, apart from drawing, where there is more to it
// than running a hook of NetworkViewHooks: selection, the checks before the mapping tool and
// GOOSE publishing open, deleting an IED. An action whose hook is not set does nothing.
#include <string>

class CMainDoc;

namespace ButtonTexts {
inline constexpr const char* kTagsNeedProject =
    "You must create a project name and select a storage location before assigning tags.  Click 'OK' to "
    "do that now.";
inline constexpr const char* kTagsRefused = "Sorry, cannot proceed to tag selection..";
inline constexpr const char* kTagsSaveCancelled = "Sorry, cannot proceed to tag selection.";
inline constexpr const char* kIedFileMissing =
    "The IED's configuration file cannot be located at the given path. Edit the path to point to a "
    "different location?";
inline constexpr const char* kGooseNeedsProject =
    "You must create a project name and select a storage location for Goose Publishing.  Click 'OK' to "
    "do that now.";
inline constexpr const char* kGooseRefused = "Sorry, cannot proceed to Goose Publishing.";
}  // namespace ButtonTexts

class DeviceButtonActions {
public:
    // The slot of currentId becomes the document's selected IED (name, group, in-group flag).
    // True when that slot has no mapped rows.
    static bool SelectDevice(CMainDoc& document, int currentId);

    // Configure or a double-click on an IED button: the project must have a path (offers Save As),
    // the IED's file must exist (offers to relocate it), then the mapping tool opens. False when
    // it did not open.
    static bool OpenMappingTool(CMainDoc& document, int controlId);
    // Delete of the IED button's menu (the document asks first when the profile says so).
    static void DeleteIed(CMainDoc& document);

    // Double-click on the controller button: the source tag list, then the connection mapping.
    static void OpenConnectionMapping(CMainDoc& document);

    // GOOSE Publishing of the module button's menu; asks for Save As first when the project has
    // no path.
    static void OpenGoosePublishing(CMainDoc& document);

    // A project without a path asks question (OK/Cancel) and runs Save As; false, after the box
    // refused (Cancel) or saveCancelled (Save As cancelled), when it still has none.
    static bool EnsureProjectPath(CMainDoc& document, const char* question, const char* refused,
                                  const char* saveCancelled);
};
