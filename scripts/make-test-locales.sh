#!/usr/bin/env bash
# Generates the locales the format-settings tests read.
set -euo pipefail

for entry in en_US:UTF-8 de_DE:UTF-8 ru_RU:UTF-8 ps_AF:UTF-8; do
  name=${entry%%:*}
  if ! locale -a 2>/dev/null | grep -qix "${name}.utf8"; then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" localedef -i "$name" -c -f UTF-8 "${name}.UTF-8"
  fi
done
