#include "network/services/XMarvessaService.h"

const juce::String XMarvessaService::C_httpPrefix { "http://" };
const juce::String XMarvessaService::C_httpPortString { ":8000" };
const juce::String XMarvessaService::C_controlListCmd { "/dspmodctrllist/0" };
const juce::String XMarvessaService::C_jsonContent { "Content-Type: application/json" };
const juce::String XMarvessaService::C_httpGetCmd { "GET" };
const juce::String XMarvessaService::C_httpPutCmd { "PUT" };

XMarvessaService::XMarvessaService()
    : XNetworkService ("Marvessa Network Service")
{
}

XMarvessaService::~XMarvessaService()
{
    XstopService();
}

void XMarvessaService::run()
{
    XnotAvailable ("XMarvessaService", "run");
}

void XMarvessaService::XURLCompleted (int, juce::String, bool, int, bool&, juce::String)
{
    XnotAvailable ("XMarvessaService", "XURLCompleted");
}
