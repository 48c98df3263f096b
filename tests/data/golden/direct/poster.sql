# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_posters'
#

DROP TABLE IF EXISTS `vr_posters`;

CREATE TABLE `vr_posters` (
  `PS_ID` int(11) unsigned NOT NULL auto_increment,
  `PS_AUTHOR` mediumtext default NULL,
  `PS_ILLUSTRATOR` mediumtext default NULL,
  `PS_ISBN` mediumtext default NULL,
  `PS_LANGUAGE` mediumtext default NULL,
  `PS_PRINTER` mediumtext default NULL,
  `PS_PUBLISHER` mediumtext default NULL,
  `PS_AUTHOR_SIGNATURE` int(2) unsigned default '0',
  `PS_INDEX` int(11) unsigned NOT NULL default '0',
  `PS_COUNTRY` mediumtext default NULL,
  `PS_QUALITY` mediumtext default NULL,
  `PS_DONATOR` mediumtext default NULL,
  `PS_STORAGE` mediumtext default NULL,
  `PS_CREATED` date default NULL,
  `PS_INCOME` date default NULL,
  `PS_IS_YEAR` int(2) unsigned default '0',
  `PS_YEAR` int(11) NOT NULL default '0',
  `PS_COMMENTS` mediumtext default NULL,
  `PS_CUSTOM_FIELD1` mediumtext default NULL,
  `PS_CUSTOM_FIELD2` mediumtext default NULL,
  `PS_CUSTOM_FIELD3` mediumtext default NULL,
  `PS_CUSTOM_FIELD4` mediumtext default NULL,
  `PS_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`PS_ID`),
  UNIQUE KEY `PS_ID` (`PS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_posters'
#

INSERT INTO `vr_posters` (`PS_AUTHOR`,`PS_ILLUSTRATOR`,`PS_ISBN`,`PS_LANGUAGE`,`PS_PRINTER`,`PS_PUBLISHER`,`PS_AUTHOR_SIGNATURE`,`PS_INDEX`,`PS_COUNTRY`,`PS_QUALITY`,`PS_DONATOR`,`PS_STORAGE`,`PS_CREATED`,`PS_INCOME`,`PS_IS_YEAR`,`PS_YEAR`,`PS_COMMENTS`,`PS_CUSTOM_FIELD1`,`PS_CUSTOM_FIELD2`,`PS_CUSTOM_FIELD3`,`PS_CUSTOM_FIELD4`,`PS_CUSTOM_FIELD5`) VALUES("Jules Verne ☃","Riou","978-2-07-040850-4","French","O\'Print","Hetzel & Cie",1,1,"Peru","VF",NULL,"Box; 3","2020-01-31","2021-03-04",1,-50,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_posters` (`PS_AUTHOR`,`PS_ILLUSTRATOR`,`PS_ISBN`,`PS_LANGUAGE`,`PS_PRINTER`,`PS_PUBLISHER`,`PS_AUTHOR_SIGNATURE`,`PS_INDEX`,`PS_COUNTRY`,`PS_QUALITY`,`PS_DONATOR`,`PS_STORAGE`,`PS_CREATED`,`PS_INCOME`,`PS_IS_YEAR`,`PS_YEAR`,`PS_COMMENTS`,`PS_CUSTOM_FIELD1`,`PS_CUSTOM_FIELD2`,`PS_CUSTOM_FIELD3`,`PS_CUSTOM_FIELD4`,`PS_CUSTOM_FIELD5`) VALUES(NULL,NULL,NULL,NULL,NULL,NULL,0,2,NULL,NULL,NULL,NULL,"2022-06-15","2022-06-15",0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
