// Under ?replays (for developers and players who report a run): a "Replays"
// button that lists the runs the game recorded in localStorage, each a
// download of its file, which `fingerfall replay FILE` plays natively.
'use strict';

(function () {
  if (!new URLSearchParams(location.search).has('replays')) return;
  var PREFIX = 'fingerfall.replays';

  // The kept runs, newest first, then the best: [{ key, name }].
  function kept() {
    var index;
    try {
      index = JSON.parse(localStorage.getItem(PREFIX) || 'null');
    } catch (e) {
      return [];
    }
    if (!index || !Array.isArray(index.runs)) return [];
    var runs = index.runs.slice().reverse().map(function (run) {
      return { key: PREFIX + '.run-' + run[0], name: 'run-' + run[0] };
    });
    if (index.best > 0) runs.push({ key: PREFIX + '.best', name: 'best' });
    return runs;
  }

  function download(run) {
    var text;
    try {
      text = localStorage.getItem(run.key);
    } catch (e) {
      text = null;
    }
    if (text === null) return;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = 'fingerfall-' + run.name + '.json';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  var panel = document.createElement('div');
  panel.id = 'replays';
  var toggle = document.createElement('button');
  toggle.textContent = 'Replays';
  var list = document.createElement('ul');
  list.hidden = true;
  toggle.addEventListener('click', function () {
    list.hidden = !list.hidden;
    list.textContent = '';
    if (list.hidden) return;
    var runs = kept();
    if (!runs.length) {
      var none = document.createElement('li');
      none.textContent = 'No runs recorded yet';
      list.appendChild(none);
    }
    runs.forEach(function (run) {
      var item = document.createElement('li');
      var button = document.createElement('button');
      button.textContent = run.name;
      button.addEventListener('click', function () { download(run); });
      item.appendChild(button);
      list.appendChild(item);
    });
  });
  panel.appendChild(toggle);
  panel.appendChild(list);
  document.body.appendChild(panel);
})();
