var G_pageIndex = 1;
var G_objectList = new Array(5);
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
XobjectListInit();
}
