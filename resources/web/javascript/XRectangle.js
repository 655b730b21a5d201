/* XRectangle.js: placeholder until the web page generator provides the script */
