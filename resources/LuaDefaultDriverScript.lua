----------------------------------------------------------------------------------
-- Lua device driver
-- The functions below are called by the driver's run-time environment; each one
-- logs what it was given. Replace their bodies with what the device needs, and
-- keep their names and parameters. XZuvovazLog(id, text) writes to the console.
----------------------------------------------------------------------------------

G_driverID = 0
G_deviceIP = ""
G_connectionID = 0

----------------------------------------------------------------------------------
-- LuaDriverInitialization - called by the system when the driver is put online
-- id: processor ID of this device, ip: its IPv4 address text,
-- deviceParamTable: the device parameters entered for this device, by name.
----------------------------------------------------------------------------------
function LuaDriverInitialization(id, ip, deviceParamTable)
    G_driverID = id
    G_deviceIP = ip
    -- Read a device parameter by its name, for example:
    -- local deviceNumber = deviceParamTable["Device Number"]
    XZuvovazLog(G_driverID, "Starting Lua Script initialization for processor ID : " .. id .. " Device IP : " .. ip .. "\n")
    -- Start the network servers and clients this driver needs here.
    -- Start the timer here when the driver polls the device.
    return
end

----------------------------------------------------------------------------------
-- LuaTCPServerConnectionCreatedCallback - called when a client connects to a TCP server of this driver
-- serverId: the server, connectionId: the new connection.
----------------------------------------------------------------------------------
function LuaTCPServerConnectionCreatedCallback(serverId, connectionId)
    G_connectionID = connectionId
    XZuvovazLog(G_driverID, "LuaTCPServerConnectionCreatedCallback server : " .. serverId .. " connection : " .. connectionId .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTCPServerConnectionClosedCallback - called when a connection to a TCP server closes
-- A closed connection is only noticed when the server has an idle time-out.
----------------------------------------------------------------------------------
function LuaTCPServerConnectionClosedCallback(serverId, connectionId)
    G_connectionID = 0
    XZuvovazLog(G_driverID, "LuaTCPServerConnectionClosedCallback server : " .. serverId .. " connection : " .. connectionId .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTCPServerMessageReceivedCallback - called when a TCP server of this driver receives data
-- receivedData: the bytes received on the connection.
----------------------------------------------------------------------------------
function LuaTCPServerMessageReceivedCallback(serverId, connectionId, receivedData)
    XZuvovazLog(G_driverID, "LuaTCPServerMessageReceivedCallback server : " .. serverId .. " connection : " .. connectionId .. "\n")
    XZuvovazLog(G_driverID, receivedData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTCPClientMessageReceivedCallback - called when a TCP client of this driver receives data
-- clientId: the client, receivedData: the bytes the device sent.
----------------------------------------------------------------------------------
function LuaTCPClientMessageReceivedCallback(clientId, receivedData)
    XZuvovazLog(G_driverID, "LuaTCPClientMessageReceivedCallback client : " .. clientId .. "\n")
    XZuvovazLog(G_driverID, receivedData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaUDPServerMessageReceivedCallback - called when a UDP server of this driver receives data
-- serverId: the server, receivedData: the datagram.
----------------------------------------------------------------------------------
function LuaUDPServerMessageReceivedCallback(serverId, receivedData)
    XZuvovazLog(G_driverID, "LuaUDPServerMessageReceivedCallback server : " .. serverId .. "\n")
    XZuvovazLog(G_driverID, receivedData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaUIUpdatedCallback - called when a control bound to this driver changes
-- objectName: the control's name, strData: its new value as text.
----------------------------------------------------------------------------------
function LuaUIUpdatedCallback(objectName, strData)
    XZuvovazLog(G_driverID, "LuaUIUpdatedCallback driver : " .. G_driverID .. " object : " .. objectName .. " data : " .. strData .. "\n")
    return
end

----------------------------------------------------------------------------------
-- LuaTimerCallback - called on every tick of the driver's timer
-- The timer runs only when the driver starts it, with the period it chooses.
----------------------------------------------------------------------------------
function LuaTimerCallback()
    XZuvovazLog(G_driverID, "In LuaTimerCallback\n")
    return
end
