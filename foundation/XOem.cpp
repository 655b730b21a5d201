#include "foundation/XOem.h"

QueltaOemID XOem::C_CurrentOEM = QueltaOemIDQuelta;

const juce::String XOem::C_oemName[C_numBrands] =
    { "Quelta", "Dremont", "Kestrin", "Ruvo", "Ostrell", "Telmarid", "Zorvik", "QChina", "" };

const juce::String XOem::C_oemLiteral[C_numBrands] =
    { "Quelta Dadazadu", "Tidewell Dadazadu II", "Kestrin Dadazadu", "Brevo Dadazadu", "Nimbra Dadazadu",
      "Telmarid Dadazadu", "Zorvik Vevidez", "Quelta Dadazadu (China)", "Halvern Vevidez" };

const juce::String XOem::C_oemLabel[C_numBrands] =
    { "Virentol / Ordel / Vosk", "TW Device USB Firmware Recovery", "Device USB Firmware Recovery",
      "Device USB Firmware Recovery", "Device USB Firmware Recovery", "Device USB Firmware Recovery",
      "Device USB Firmware Recovery", "Virentol / Ordel / Vosk", "" };

const juce::String XOem::C_oemImageName[C_numBrands] =
    { "LogoWhiteOnBlack_png", "DremontLogo_png", "", "", "", "", "", "LogoWhiteOnBlack_png", "" };

// The maker's download server and the brand owner's site; this build's brand has no help document.
#define HV_MAKER_HELP "https://download.quelta.com/designer/QueltaDesignerHelp/"
const juce::String XOem::C_oemHelpURLDirectoryName[C_numBrands] =
    { HV_MAKER_HELP, "https://www.tidewell.com/f/5009/", HV_MAKER_HELP, HV_MAKER_HELP, HV_MAKER_HELP,
      HV_MAKER_HELP, HV_MAKER_HELP, HV_MAKER_HELP, "" };
#undef HV_MAKER_HELP

#define HV_SAME_IN_ALL_LANGUAGES(text) { text, text, text, text, text, text, text }
const juce::String XOem::C_oemHelpFileLocalName[C_numBrands][C_numLanguages] =
{
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp/DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("tidewell-designer-user-guide.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES ("DevoziHelp/DevoziHelp.pdf"),
    HV_SAME_IN_ALL_LANGUAGES (""),
};
#undef HV_SAME_IN_ALL_LANGUAGES

juce::String XOem::XgetHelpDocumentAddress (int language)
{
    auto brand = XisValidBrand (C_CurrentOEM) ? (int) C_CurrentOEM : 0;

    if (language < 0 || language >= C_numLanguages)
        language = 0;

    auto address = C_oemHelpURLDirectoryName[brand] + C_oemHelpFileLocalName[brand][language];

    // A brand without a help document has no address at all, not a bare folder.
    if (C_oemHelpFileLocalName[brand][language].isEmpty())
        return {};

    return address.replace (" ", "%20");
}
