var G_pageIndex = 1;
var G_objectList = new Array(11);
function XscreenInit()
{
G_objectList[0] =
{
objType:"ToggleColorButton", objName:"X_1", 
x:20, y:50, width:120, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[1],
nonControl:false,
uimax:1, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLabel:"Mute", objOnLabel:"Muted", objOffColor:"grey", reverse:false

};
G_objectList[1] =
{
objType:"HorizontalSlider", objName:"X_2", 
x:20, y:110, width:132, height:60,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[2],
nonControl:false,
uimax:10, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[2] =
{
objType:"VerticalSlider", objName:"X_3", 
x:180, y:110, width:60, height:154,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[3],
nonControl:false,
uimax:10, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[3] =
{
objType:"VerticalMeter", objName:"X_4", 
x:260, y:110, width:60, height:187,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[4],
nonControl:false,
uimax:100, uimin:0, uistep:1, unit:"", showunit:true, precision:0,
objLEDColor:"", objLEDOffColor:""
};
G_objectList[4] =
{
objType:"PageButton", objName:"X_5", 
x:340, y:50, width:120, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
objLabel:"Main Room", page:"cgi/XLogin.php?PAGE=Main_Room.html"

};
G_objectList[5] =
{
objType:"Dial", objName:"X_6", 
x:20, y:320, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[31],
nonControl:false,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[6] =
{
objType:"TextDial", objName:"X_7", 
x:120, y:320, width:80, height:104,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[32],
nonControl:false,
uimax:10, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[7] =
{
objType:"CompactDial", objName:"X_8", 
x:220, y:320, width:104, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[33],
nonControl:false,
uimax:10, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
G_objectList[8] =
{
objType:"UpDownScaleDial", objName:"X_9", 
x:340, y:320, width:100, height:100,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[34],
nonControl:false,
uimax:20, uimin:0, uistep:2, unit:"", showunit:true, precision:0
};
G_objectList[9] =
{
objType:"UpDownDial", objName:"X_10", 
x:460, y:320, width:120, height:40,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["LEVEL__1"],
modType:[3],
modNum:[17],
channel:[255],
aux:[0],
param:[35],
max:100, min:0, step:1,
nonControl:false,
uimax:100, uimin:0, uistep:1, unit:"", showunit:true, precision:1
};
G_objectList[10] =
{
objType:"Dial", objName:"X_11", 
x:600, y:320, width:80, height:160,
fontSize:12, objColor:"darkslategrey", borderColor:"white", textColor:"lime",
numParam:1,
device:[0x0000000012AB],
modName:["GAIN___1"],
modType:[3],
modNum:[17],
channel:[0],
aux:[0],
param:[36],
nonControl:true,
uimax:20, uimin:0, uistep:1, unit:"", showunit:true, precision:0
};
XobjectListInit();
}
