#!/usr/bin/env python3
"""The manifest as Windows reads it: each setting in the namespace that defines it, where
Windows looks for it. A setting in another namespace, or under another element, is ignored by
Windows without a word, so text alone proves nothing. Prints what is wrong; exits 1 if anything
is."""
import sys
import xml.etree.ElementTree as ElementTree

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

# Windows 7, 8, 8.1 and 10 (and 11).
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


def named(namespace, *path):
    return "/".join("{%s}%s" % (namespace if isinstance(part, str) else part[0],
                                part if isinstance(part, str) else part[1]) for part in path)


def main(path):
    faults = []
    root = ElementTree.parse(path).getroot()
    if root.tag != "{%s}assembly" % ASM_V1:
        faults.append("the root is %s, not asm.v1's assembly" % root.tag)

    def text_of(element_path, wanted, what):
        found = root.findall(element_path)
        texts = [element.text.strip() if element.text else "" for element in found]
        if texts != [wanted]:
            faults.append("%s is %s, not %r where Windows reads it" % (what, texts or "missing",
                                                                       wanted))

    settings = "{%s}application/{%s}windowsSettings/" % (ASM_V3, ASM_V3)
    # Per-monitor v2 from Windows 10 1703 on, per monitor before it, down to 8.1.
    text_of(settings + "{%s}dpiAwareness" % SETTINGS_2016, "PerMonitorV2, PerMonitor",
            "dpiAwareness")
    text_of(settings + "{%s}dpiAware" % SETTINGS_2005, "true/pm", "dpiAware")

    ids = {element.get("Id") for element in root.findall(
        "{%s}compatibility/{%s}application/{%s}supportedOS" % (COMPATIBILITY, COMPATIBILITY,
                                                               COMPATIBILITY))}
    if ids != SUPPORTED_OS:
        faults.append("the supported systems are %s" % sorted(ids))

    controls = [identity for identity in root.findall(
        "{%s}dependency/{%s}dependentAssembly/{%s}assemblyIdentity" % (ASM_V1, ASM_V1, ASM_V1))
                if identity.get("name") == "Microsoft.Windows.Common-Controls"]
    if [identity.get("version") for identity in controls] != ["6.0.0.0"]:
        faults.append("no dependency on version 6 of the common controls")

    levels = root.findall("{%s}trustInfo/{%s}security/{%s}requestedPrivileges/"
                          "{%s}requestedExecutionLevel" % (ASM_V3, ASM_V3, ASM_V3, ASM_V3))
    if [(level.get("level"), level.get("uiAccess")) for level in levels] != [("asInvoker",
                                                                              "false")]:
        faults.append("the execution level is not asInvoker without UI access")

    for fault in faults:
        print("the manifest: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
