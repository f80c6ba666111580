#!/bin/bash
# The link check on small trees: sound links pass, and each kind of broken
# link is named and fails it.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/document-links.sh
# shellcheck source=tests/check-cases.sh
source "$(dirname "$0")/check-cases.sh"

make_tree 'README.md=# Top\n![shot](docs/a.png) [b](docs/b.md#the-backup-before-backupold) [up](#top)\n[web](https://example.org/x)\n' \
          'docs/a.png=' 'docs/b.md=# B\n## The backup before: `BackUP\\old`\nsee [README](../README.md#top)\n'
expect sound 0 'every one names what is there'

make_tree 'README.md=# Top\nsee [b](docs/b.md)\n'
expect missing_file 1 'README.md:2: (docs/b.md) names docs/b.md, which is not there'

make_tree 'README.md=# Top\n' 'docs/b.md=# B\nback to [top](../README.md#start)\n'
expect missing_heading 1 'docs/b.md:2: (../README.md#start): README.md has no heading #start'

make_tree 'README.md=# Top\n## Two commands\nsee [below](#two-command)\n'
expect missing_own_heading 1 'README.md:3: (#two-command): README.md has no heading #two-command'

# Relative to the document that holds the link, not to the top.
make_tree 'README.md=# Top\n' 'docs/b.md=# B\n[c](docs/c.md)\n' 'docs/c.md='
expect relative_to_document 1 'docs/b.md:2: (docs/c.md) names docs/c.md, which is not there'

make_tree 'README.md=# Top\n```\n[x](nowhere.md)\n```\nin code: `[y](nowhere.md)`\n'
expect code_is_no_link 0 'every one names what is there'

finish "document link check"
