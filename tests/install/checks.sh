# shellcheck shell=bash
# What the install and package tests check in a folder laid out like a prefix: exactly the shipped
# files, and plug-ins that load from where they lie. Sourced by check-install and check-package.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# expect_files ROOT [MAPPING...]: the files under ROOT are the shipped ones, each shipped path
# first rewritten by the sed expressions given (for the folders of a user's home).
expect_files() {
    local root=$1
    shift
    local expected actual
    expected=$(sed -e "" "${@/#/-e}" "$here/shipped-files.txt" | sort)
    actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
    [[ "$actual" == "$expected" ]] || fail "files under $root differ from the shipped list:
$(diff <(echo "$expected") <(echo "$actual"))"
}

# expect_plugins_load HOST VST3_DIR VST_DIR LV2_DIR: the host tool opens every VST plug-in from
# where it lies, and lilv finds both LV2 plug-ins under their URIs.
expect_plugins_load() {
    local host=$1 vst3=$2 vst=$3 lv2=$4 plugin output
    for plugin in "$vst3/Vintrel.vst3" "$vst3/Halcory.vst3" "$vst/Halcory.so" "$vst/Vintrel.so"; do
        output=$("$host" info "$plugin") || fail "kaver-host info $plugin"
        grep -q "vendor: KAVER-AUDIO" <<<"$output" || fail "$plugin: no KAVER-AUDIO plug-in in it"
    done
    output=$(LV2_PATH=$lv2 lv2ls)
    [[ "$output" == $'https://www.kaver-audio.com/plugins/halcory\nhttps://www.kaver-audio.com/plugins/vintrel' ]] ||
        fail "LV2 plug-ins under $lv2: $output"
}

# expect_clap_plugins_load HOST CLAP_DIR: the host tool opens both CLAP plug-ins from where they lie,
# under their CLAP ids.
expect_clap_plugins_load() {
    local host=$1 clap=$2 name output
    for name in Vintrel Halcory; do
        output=$("$host" info "$clap/$name.clap") || fail "kaver-host info $clap/$name.clap"
        grep -q "vendor: KAVER-AUDIO" <<<"$output" || fail "$clap/$name.clap: no KAVER-AUDIO plug-in in it"
        grep -q "^format: CLAP$" <<<"$output" || fail "$clap/$name.clap: not loaded as a CLAP"
    done
}
