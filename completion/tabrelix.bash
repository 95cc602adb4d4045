# bash completion for tabrelix: the companions, their options and values
# (after a blank or an '=', the form --help shows), file names (quoted as
# the shell needs, a slash after a directory), the almanac's body names
# (asked of the program itself, so they are always the names it knows) and
# the paper sizes.
#
# To add a companion: one "NAME) options=..." line in _tabrelix below; an
# option with a fixed set of values, a file or a free value: one line in
# _tabrelix_values.

# What was typed so far without the shell's quoting: the opening quote
# dropped, and the backslashes outside single quotes (never evaluated).
_tabrelix_unquoted() {
  local typed=$1
  case $typed in
    \'*) typed=${typed:1} ;;
    \"*)
      typed=${typed:1}
      typed=${typed//\\/}
      ;;
    *) typed=${typed//\\/} ;;
  esac
  printf '%s' "$typed"
}

# Offers each line of standard input that starts with `$1` (case-
# insensitively) as the shell needs it: inside the quote the word opened
# (_tabrelix_quote) as it is (a single quote inside single quotes closed and
# opened again), otherwise each blank and quote escaped; each with `$2`
# before it.
_tabrelix_offer_lines() {
  local line prefix=${1,,} before=$2
  while IFS= read -r line; do
    [[ -n $line && ${line,,} == "$prefix"* ]] || continue
    case $_tabrelix_quote in
      \") COMPREPLY+=("$before$line") ;;
      \') COMPREPLY+=("$before${line//\'/\'\\\'\'}") ;;
      *) COMPREPLY+=("$before$(printf '%q' "$line")") ;;
    esac
  done
}

# Offers the words of `$1` that start with `$2`, each with `$3` before it.
_tabrelix_offer_words() {
  local word
  for word in $1; do
    [[ $word == "$2"* ]] && COMPREPLY+=("$3$word")
  done
}

# Offers the files and directories whose names start with the typed `$1`;
# readline quotes them and puts a slash after a directory.
_tabrelix_offer_files() {
  local typed
  typed=$(_tabrelix_unquoted "$1")
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$typed")
}

# The values of option `$1` that start with `$2`, each with `$3` before it;
# status 1 when `$1` is no option that takes a value.
_tabrelix_values() {
  local option=$1 value=$2 before=$3
  case $option in
    # The fix writes NMEA 0183 too.
    --format) if [[ $sub != fix ]]; then _tabrelix_offer_words "text csv json" "$value" "$before"; else _tabrelix_offer_words "text csv json nmea" "$value" "$before"; fi ;;
    --as) _tabrelix_offer_words "own target" "$value" "$before" ;;
    --paper) _tabrelix_offer_words "a4 letter" "$value" "$before" ;;
    --edition) _tabrelix_offer_words "5 6" "$value" "$before" ;;
    --interpolation) _tabrelix_offer_words "on off" "$value" "$before" ;;
    --amplitude) _tabrelix_offer_words "rising setting" "$value" "$before" ;;
    --moment) _tabrelix_offer_words "theoretical visible" "$value" "$before" ;;
    --twilight) _tabrelix_offer_words "morning evening" "$value" "$before" ;;
    --limb) _tabrelix_offer_words "lower upper centre" "$value" "$before" ;;
    --horizon) _tabrelix_offer_words "sea artificial short" "$value" "$before" ;;
    --plot | --gpx | --ephemeris | --sky | --key | --grade | --workings)
      if [[ -n $before ]]; then  # '=' is no word break here: the option stays in the word
        local file
        while IFS= read -r file; do COMPREPLY+=("$before$file"); done < <(compgen -f -- "$value")
      else
        _tabrelix_offer_files "$value"
      fi
      ;;
    --dr | --dr-time | --course | --speed | --date | --zone | --eye | --ie | --temp | --pressure | \
      --max-magnitude | --sets | --identify | --bearing | --body | --variation | --head) ;;
    --seed | --bodies | --region | --from | --to | --error | --fix | --pass) ;;
    --dr-from) _tabrelix_offer_words "gpsd gpsd:localhost:2947" "$value" "$before" ;;
    --at | --day | --dut1 | --lat | --sigma | --polaris | --nmea-feed | --hs) ;;
    *) return 1 ;;
  esac
  return 0
}

_tabrelix() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} sub=${COMP_WORDS[1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    _tabrelix_offer_words "almanac fix plan book noon compass check drill form --help --version" "$cur" ""
    return
  fi
  # The option whose value is being typed: readline splits "--format=c" at
  # the '=' (COMP_WORDBREAKS), so the word is "c" (or "=" itself) and the
  # option stands before it; where '=' is no break the word holds both.
  if [[ $cur == = ]]; then
    _tabrelix_values "$prev" "" "" && return
  elif [[ $prev == = ]] && ((COMP_CWORD >= 3)); then
    _tabrelix_values "${COMP_WORDS[COMP_CWORD - 2]}" "$cur" "" && return
  elif [[ $cur == --*=* ]]; then
    _tabrelix_values "${cur%%=*}" "${cur#*=}" "${cur%%=*}=" && return
  elif [[ $prev == --* ]]; then
    _tabrelix_values "$prev" "$cur" "" && return
  fi
  local options
  case $sub in
    almanac) options="--at --dut1 --day --lat --lon --zone --list --format --ephemeris --help --version" ;;
    fix) options="--format --forms --at --corrections --no-runs --single-pass --plot --paper --gpx --interpolation --sigma --nmea-feed --as --dr-from --dut1 --ephemeris --help --version" ;;
    plan) options="--dr --dr-time --course --speed --twilight --date --at --zone --eye --ie --temp --pressure --limb --max-magnitude --sigma --sets --all --sky --paper --identify --bearing --ho --format --dut1 --ephemeris --help --version" ;;
    noon) options="--dr --dr-time --course --speed --date --zone --eye --ie --limb --temp --pressure --dut1 --format --ephemeris --help --version" ;;
    compass) options="--body --at --bearing --variation --head --amplitude --date --moment --dr --dr-time --course --speed --eye --temp --pressure --keep-all --plot --paper --dut1 --format --ephemeris --help --version" ;;
    check) options="--ephemeris --help --version" ;;
    book) options="--voyage --edition --extra-decimal --paper --polaris --format --ephemeris --help --version" ;;
    form) options="--at --hs --dr --limb --eye --ie --temp --pressure --horizon --interpolation --zone --dut1 --format --ephemeris --help --version" ;;
    drill) options="--seed --bodies --twilight --region --from --to --error --key --workings --grade --fix --pass --dut1 --ephemeris --help --version" ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    _tabrelix_offer_words "$options" "$cur" ""
  elif [[ $sub == almanac || $sub == form ]]; then
    # A body name may hold blanks and quotes ("Rigil Kent.", "Al Na'ir").
    local typed
    typed=$(_tabrelix_unquoted "$cur")
    [[ $cur == [\"\']* ]] && _tabrelix_quote=${cur:0:1} || _tabrelix_quote=
    _tabrelix_offer_lines "$typed" "" < <("$program" almanac --list --format=csv 2>/dev/null |
      sed -e 1d -e 's/,.*//')
  else
    _tabrelix_offer_files "$cur"
  fi
}
complete -F _tabrelix tabrelix
