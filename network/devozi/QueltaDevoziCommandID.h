#pragma once

/** The commands of the Devozi text protocol; the value is the row of the command table in
    XDevoziMessage (keyword and message type). 0 is never a valid command. */
enum QueltaDevoziCommandID : int
{
    QueltaDevoziCommandInvalid = 0,
    QueltaDevoziCommandOk = 1,
    QueltaDevoziCommandError = 2,
    QueltaDevoziCommandKeepAlive = 3,
    QueltaDevoziCommandDevInfo = 4,
    QueltaDevoziCommandHeartBeat = 5,
    QueltaDevoziCommandProjectGroup = 6,
    QueltaDevoziCommandGet = 7,
    QueltaDevoziCommandGetStr = 8,
    QueltaDevoziCommandSet = 9,
    QueltaDevoziCommandSetStr = 10,
    QueltaDevoziCommandSubscribe = 11,
    QueltaDevoziCommandUnsubscribe = 12,
    QueltaDevoziCommandUpdate = 13,
    QueltaDevoziCommandUpdateStr = 14,
    QueltaDevoziCommandUpload = 15,
    QueltaDevoziCommandDownload = 16,
    QueltaDevoziCommandGetFileInfo = 17,
    QueltaDevoziCommandUploadFile = 18,
    QueltaDevoziCommandDownloadFile = 19,
    QueltaDevoziCommandDeleteFile = 20,
    QueltaDevoziCommandLock = 21,
    QueltaDevoziCommandUnlock = 22,
    QueltaDevoziCommandRun = 23,
    QueltaDevoziCommandReset = 24,
    QueltaDevoziCommandSetEthernet = 25,
    QueltaDevoziCommandCount = 26
};

/** How a command's segment values are encoded on the wire. */
enum QueltaDevoziMessageType : int
{
    QueltaDevoziMessageTypeNumeric = 0,
    QueltaDevoziMessageTypeString = 1,
    QueltaDevoziMessageTypeBinary = 2
};
