// python3's static server for the page's tests: ROOT served on 127.0.0.1 only, on a port the system
// chooses, resolved once the server says which. The server is both `child` and `process` of the result.
'use strict';
const {spawn} = require('node:child_process');

function startStaticServer(root) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root],
                        {stdio: ['ignore', 'pipe', 'ignore']});
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /port (\d+)/.exec(output);
      if (found) resolve({child, process: child, port: Number(found[1])});
    });
    child.on('exit', () => reject(new Error('the server ended: ' + output)));
  });
}

module.exports = {startStaticServer};
