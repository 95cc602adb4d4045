# bash completion for tabrelix: the companions, their options and values,
# the almanac's body names (asked of the program itself, so they are always
# the names it knows) and the book's paper sizes.

# Offers each line of standard input that starts with the word being
# completed (case-insensitively), quoted for the shell.
_tabrelix_offer_lines() {
  local line prefix=${1,,}
  while IFS= read -r line; do
    [[ -n $line && ${line,,} == "$prefix"* ]] && COMPREPLY+=("$(printf '%q' "$line")")
  done
}

_tabrelix() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} sub=${COMP_WORDS[1]}
  COMPREPLY=()
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "almanac fix plan book noon compass --help --version" -- "$cur")
    return
  fi
  case $prev in
    --format) mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur"); return ;;
    --paper) mapfile -t COMPREPLY < <(compgen -W "a4 letter" -- "$cur"); return ;;
    --edition) mapfile -t COMPREPLY < <(compgen -W "5 6" -- "$cur"); return ;;
    --plot | --gpx | --ephemeris) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
    --interpolation) mapfile -t COMPREPLY < <(compgen -W "on off" -- "$cur"); return ;;
    --amplitude) mapfile -t COMPREPLY < <(compgen -W "rising setting" -- "$cur"); return ;;
    --twilight) mapfile -t COMPREPLY < <(compgen -W "morning evening" -- "$cur"); return ;;
    --limb) mapfile -t COMPREPLY < <(compgen -W "lower upper centre" -- "$cur"); return ;;
    --sky) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
    --dr | --dr-time | --course | --speed | --date | --zone | --eye | --ie | --temp | --pressure | \
      --max-magnitude | --sets | --identify | --bearing | --body | --variation | --head) return ;;
    --at | --day | --dut1 | --lat | --sigma) return ;;
  esac
  local options
  case $sub in
    almanac) options="--at --dut1 --day --lat --list --format --ephemeris --help --version" ;;
    fix) options="--format --forms --at --plot --gpx --interpolation --sigma --dut1 --ephemeris --help --version" ;;
    plan) options="--dr --dr-time --course --speed --twilight --date --at --zone --eye --ie --temp --pressure --limb --max-magnitude --sigma --sets --all --sky --identify --bearing --ho --format --dut1 --ephemeris --help --version" ;;
    noon) options="--dr --dr-time --course --speed --date --zone --eye --ie --limb --temp --pressure --dut1 --format --ephemeris --help --version" ;;
    compass) options="--body --at --bearing --variation --head --amplitude --date --dr --dr-time --course --speed --eye --temp --pressure --plot --dut1 --format --ephemeris --help --version" ;;
    book) options="--edition --extra-decimal --paper --help --version" ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  elif [[ $sub == almanac ]]; then
    # A body name may hold blanks and quotes ("Rigil Kent.", "Al Na'ir").
    # What was typed so far, without the shell's quoting (never evaluated).
    local typed=${cur//\\/}
    typed=${typed#[\"\']}
    _tabrelix_offer_lines "$typed" < <("$program" almanac --list --format=csv 2>/dev/null |
      sed -e 1d -e 's/,.*//')
  else
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}
complete -F _tabrelix tabrelix
