#!/usr/bin/env bash
# Compiler launcher for a partly sanitized build tree: sources whose path contains one of the
# lines of the file $HV_SANITIZE_PATTERNS are compiled with AddressSanitizer and
# UndefinedBehaviorSanitizer; every other source exactly as build/ compiles it, so ccache serves
# it from the normal build. Configure with the normal build type and
#   -DHV_CCACHE=$PWD/scripts/sanitizer-launcher.sh -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined
# and build with HV_SANITIZE_PATTERNS set (see NOTES.md, Sanitizers).
src=
prev=
for arg in "$@"; do
    [ "$prev" = "-c" ] && src=$arg
    prev=$arg
done

if [ -n "$src" ] && [ -n "${HV_SANITIZE_PATTERNS:-}" ] && [ -r "$HV_SANITIZE_PATTERNS" ]; then
    while IFS= read -r pattern; do
        [ -z "$pattern" ] && continue
        case "$src" in
            *"$pattern"*)
                exec ccache "$@" -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -Wno-error ;;
        esac
    done <"$HV_SANITIZE_PATTERNS"
fi

exec ccache "$@"
