// The page's address: what it may hold and what is wrong with it. Past a
// sane length or number of pairs it is no sky link anyone wrote, and the
// page's own names (the switches, ?now, ?city) take exactly their values; the
// sky's options are checked by the program, and names neither knows (the
// tags a shared link picks up) are left to it to pass over.
'use strict';

window.vorqAddress = (function () {
  const longestAddress = 8192;
  const mostPairs = 48;
  const controlCharacter = /[\u0000-\u001f\u007f]/;
  // The values the page's own names take: the switches 1 or 0, now alone or 1 or 0, a city's name.
  const pageValues = {
    names: /^[01]$/, nomi: /^[01]$/, night: /^[01]$/, notte: /^[01]$/,
    precise: /^[01]$/, preciso: /^[01]$/, now: /^[01]?$/, adesso: /^[01]?$/, city: /^.+$/, citta: /^.+$/,
  };
  // The names the page starts the program with; the rest of the address is a sky link.
  const startNames = Object.keys(pageValues);

  // The first of the page's own pairs whose value it does not take, as the address wrote it.
  function wrongPagePair(params) {
    for (const [name, value] of params) {
      const wanted = pageValues[name];
      if (wanted && (!wanted.test(value) || controlCharacter.test(value))) {
        return encodeURIComponent(name) + '=' + encodeURIComponent(value);
      }
    }
    return null;
  }

  // The query of search (the address's, with or without its '?'), or '' and
  // the notice to show when it is too long, holds too many pairs or gives one
  // of the page's names a value it does not take.
  function check(search) {
    const query = search.replace(/^\?/, '');
    if (query.length > longestAddress || query.split('&').length > mostPairs) {
      return { query: '', notice: 'Questo indirizzo è troppo lungo per essere un link a un cielo: il planetario parte come al solito.' };
    }
    const wrong = wrongPagePair(new URLSearchParams(query));
    if (wrong) return { query: '', notice: refusal(wrong) };
    return { query, notice: null };
  }

  // The notice for a pair of a sky link that does not hold.
  function refusal(pair) {
    return `Questo link non indica un cielo valido («${pair}»): il planetario parte come al solito.`;
  }

  // ?now alone or ?now=1 (?adesso) asks for the current minute; ?now=0 does not.
  function askedNow(params) {
    return ['now', 'adesso'].some((name) => params.has(name) && params.get(name) !== '0');
  }

  return { check, refusal, askedNow, startNames };
})();
