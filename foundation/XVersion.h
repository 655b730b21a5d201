#pragma once

/** The fixed identity texts of this build, in one place. */
namespace XVersion
{
    /** Version text written into every file header and shown in the title and preferences. */
    constexpr const char* C_applicationVersion = "4.6.3 Beta2";

    /** Version the application object reports to the toolkit. */
    constexpr const char* C_shortVersion = "4.6.3";

    /** Name of the writing application recorded in every file header. */
    constexpr const char* C_consoleApplication = "DevoziZuvovaz";

    /** Name of the older application whose files are still accepted and converted. */
    constexpr const char* C_olderConsoleApplication = "VirZuvovaz";

    /** The application's file-system name; also the name of its data folder. */
    constexpr const char* C_applicationName = "HalvernZuvovaz";

    /** The title of the main window and the toolkit's application name. */
    constexpr const char* C_windowTitle = "Halvern Vevidez";

    /** The brand this build is sold under (an index of the brand tables). */
    constexpr int C_buildBrand = 8;
}
