#pragma once
// The codes of the project's records and operations, with the numbers that the project archive
// and the database store.

// An IED slot or a controller device of the network view.
enum class SlotState : int {
    Free = 0,        // button hidden
    Configured = 5,  // configured and shown
};

// The kinds CMainDoc::CountDevices and DeleteDevice take, and the model of a controller device.
enum class DeviceKind : int {
    None = 0,
    Controller = 1,    // the controller devices as a whole; a controller without a model
    Ied = 4,
    TagMapEntry = 5,
    ControlLogix = 7,
    CompactLogix = 8,
    L85E = 9,          // 1756-L85E
};

// A controller model a device can be dragged as.
constexpr bool IsControllerModel(DeviceKind kind)
{
    return kind == DeviceKind::ControlLogix || kind == DeviceKind::CompactLogix || kind == DeviceKind::L85E;
}

// Direction of a controller tag.
enum class TagDirection : int {
    None = 0,
    Input = 1,
    Output = 2,
    StringMessage = 6,
};

// What a controller tag carries.
enum class TagCategory : int {
    None = 0,
    Goose = 1,
    Report = 2,
    ReadData = 3,
    WriteData = 4,
    String = 5,
};

// How the open project was read.
enum class OpenMode : int {
    None = 0,
    ProjectFile = 1,  // ".prj"
    Package = 2,      // ".prx"
    XmlImport = 3,    // ".xml"
    CfgImport = 4,    // ".cfg"
};

// The project's three connection tag lists.
enum class TagListId : int {
    Class1Inputs = 1,
    Class1Outputs = 2,
    Class3Msgs = 3,
};

// Thrown by the connection count when the mapping needs more connections than the module has.
enum class ErrorCode : int {
    HighPriorityConnectionLimit = 0,  // more than 55 high-priority connections
    ConnectionLimit = 1,              // more than 225 connections in all
};
