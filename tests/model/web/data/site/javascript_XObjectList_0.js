var G_pageIndex = 0;
var G_objectList = new Array(32);
function XscreenInit()
{
G_objectList[0] =
{
objType:"ActionButton", objName:"X_1", 
x:80, y:50, width:70, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[5],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLabel:"Button 1", actionValue:1

};
G_objectList[1] =
{
objType:"ActionImageButton", objName:"X_2", 
x:160, y:50, width:70, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[6],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
image:"PanelImage_1",
objLabel:"Button 7", actionValue:1

};
G_objectList[2] =
{
objType:"ToggleImageButton", objName:"X_3", 
x:240, y:50, width:70, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[7],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
image:"PanelImage_1", onImage:"",
objLabel:"Button 8", objOnLabel:"", objOffColor:"", reverse:false

};
G_objectList[3] =
{
objType:"ToggleRoundButton", objName:"X_4", 
x:320, y:50, width:70, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[8],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLabel:"Button 11", objOnLabel:"", objOffColor:"", reverse:false

};
G_objectList[4] =
{
objType:"Dial", objName:"X_5", 
x:10, y:110, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[9],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[5] =
{
objType:"VerticalSlider", objName:"X_6", 
x:95, y:110, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[10],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[6] =
{
objType:"HorizontalSlider", objName:"X_7", 
x:180, y:110, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[11],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[7] =
{
objType:"TextDial", objName:"X_8", 
x:265, y:110, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[12],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[8] =
{
objType:"UpDownDial", objName:"X_9", 
x:350, y:110, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[13],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[9] =
{
objType:"UpDownScaleDial", objName:"X_10", 
x:435, y:110, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[14],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[10] =
{
objType:"OptionDial", objName:"X_11", 
x:10, y:280, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[15],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[11] =
{
objType:"CompactDial", objName:"X_12", 
x:95, y:280, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[16],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[12] =
{
objType:"VerticalSimpleSlider", objName:"X_13", 
x:180, y:280, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[17],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objKnobColor:"red", objRailColor:""
};
G_objectList[13] =
{
objType:"HorizontalSimpleSlider", objName:"X_14", 
x:265, y:280, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[18],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objKnobColor:"red", objRailColor:""
};
G_objectList[14] =
{
objType:"SimpleDial", objName:"X_15", 
x:350, y:280, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[19],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objKnobColor:"red", objRailColor:""
};
G_objectList[15] =
{
objType:"OptionDial", objName:"X_16", 
x:435, y:280, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[20],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[16] =
{
objType:"HorizontalMeter", objName:"X_17", 
x:530, y:110, width:60, height:187,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[21],
nonControl:false,
uimax:100, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLEDColor:"", objLEDOffColor:""
};
G_objectList[17] =
{
objType:"VerticalPeakMeter", objName:"X_18", 
x:600, y:110, width:60, height:187,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[22],
nonControl:false,
uimax:100, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLEDColor:"", objLEDOffColor:""
};
G_objectList[18] =
{
objType:"HorizontalPeakMeter", objName:"X_19", 
x:670, y:110, width:60, height:187,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[23],
nonControl:false,
uimax:100, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLEDColor:"", objLEDOffColor:""
};
G_objectList[19] =
{
objType:"Led", objName:"X_20", 
x:530, y:310, width:100, height:30,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[24],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
reverse:false, threshold:0, ledColor:"lime"

};
G_objectList[20] =
{
objType:"PresetButton", objName:"X_21", 
x:640, y:310, width:100, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:2,
device:[0x0000000000FF, 0x000000001000],
modName:["CPU____0", "CPU____0"],
modType:[7, 7],
modNum:[1, 1],
channel:[255, 255],
aux:[0, 0],
param:[0, 0],
nonControl:false,
uimax:2147483647, uimin:-2147483647, uistep:2147483647, unit:"", showunit:true, precision:0,
toAllDevice:true, deviceList:[0x0000000000FF, 0x000000001000],
presetID:3, presetNameString:"Evening"

};
G_objectList[21] =
{
objType:"TextBox", objName:"X_22", 
x:530, y:360, width:100, height:30,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[25],
nonControl:false,
uimax:100, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[22] =
{
objType:"Label", objName:"X_23", 
x:10, y:460, width:150, height:30,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
objLabel:"Stage Left", labelText:"Stage Left"
};
G_objectList[23] =
{
objType:"Rectangle", objName:"X_24", 
x:170, y:460, width:60, height:30,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
lineThickness:2

};
G_objectList[24] =
{
objType:"SolidEllipse", objName:"X_25", 
x:240, y:460, width:61, height:41,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
lineThickness:1, halfWidth:30, halfHeight:20

};
G_objectList[25] =
{
objType:"Line", objName:"X_26", 
x:310, y:460, width:100, height:4,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
lineThickness:3

};
G_objectList[26] =
{
objType:"Image", objName:"X_27", 
x:420, y:460, width:35, height:34,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
image:"PanelImage_2"

};
G_objectList[27] =
{
objType:"PageButton", objName:"X_28", 
x:470, y:460, width:100, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
objLabel:"Zone A", page:"cgi/XLogin.php?PAGE=Zone_A.html"

};
G_objectList[28] =
{
objType:"PageButton", objName:"X_29", 
x:580, y:460, width:100, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
objLabel:"Log out", page:"cgi/XLogin.php?LOGOUT=1"

};
G_objectList[29] =
{
objType:"PageButton", objName:"X_30", 
x:690, y:460, width:100, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
objLabel:"Leave", page:"cgi/XLogin.php?LOGOUT=1"

};
G_objectList[30] =
{
objType:"Led", objName:"X_32", 
x:640, y:390, width:100, height:30,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[26],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
reverse:true, threshold:0, ledColor:"red"

};
XobjectListInit();
}
